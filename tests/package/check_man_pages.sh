#!/usr/bin/env bash
# The manual pages, as two formatters read them: mandoc's lint and man-db's groff with its
# warnings on. Any message fails the test.
#
#   check_man_pages.sh PAGE...
set -uo pipefail
for tool in mandoc man; do
  command -v $tool >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

status=0
for page in "$@"; do
  lint=$(mandoc -T lint "$page" 2>&1)
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  if [[ -n $lint$warnings ]]; then
    echo "$page:"
    echo "$lint$warnings"
    status=1
  fi
done
((status == 0)) && echo "checked $# pages"
exit $status
