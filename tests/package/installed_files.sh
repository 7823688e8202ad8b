# shellcheck shell=bash
# Sourced by the install and package tests: one comparison of what was installed with the
# lists of what should be, so that a missing file and a stray one both show.
#
#   expect_installed_files FOLDER LIST...   each LIST holds one path a line, relative to FOLDER

expect_installed_files() {
  local folder=$1 diff
  shift
  diff=$(diff <(cat "$@" | sed '/^$/d' | sort) \
    <(cd "$folder" && find . -type f | sed 's|^\./||' | sort)) && return 0
  echo "installed files differ from $* ('<' missing, '>' not expected):"
  echo "$diff"
  return 1
}
