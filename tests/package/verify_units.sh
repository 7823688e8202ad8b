#!/usr/bin/env bash
# The packaged systemd units, checked by systemd's own parser (`systemd-analyze verify`),
# which also looks for the programs they run. The units name dovra-kiosk bare, for
# systemd to find under /usr/bin or /usr/local/bin; here it is pointed at the packaged one.
# Any message fails the test: systemd only warns about a key it does not know.
#
#   verify_units.sh DEB
# Exit status: 0 passed, 1 failed, 77 skipped (a program the units need is missing).
set -uo pipefail
# shellcheck source=unpacked.sh
source "$(dirname "$0")/unpacked.sh"

skip() { echo "skipped: $*"; exit 77; }
command -v systemd-analyze >/dev/null || skip "systemd-analyze is not installed"
command -v cage >/dev/null || skip "cage, which the system unit runs, is not installed" \
  "(tools/install-deps.sh installs it)"

unpack_package "$1"
kiosk=$root/usr/bin/dovra-kiosk
[[ -x $kiosk ]] || skip "this build makes no dovra-kiosk, so the package holds no units"

# A template is checked as one of its instances.
units=$root/units
mkdir -p "$units/system" "$units/user" "$root/run"
chmod 700 "$root/run"
for unit in "$root"/usr/lib/systemd/{system,user}/*; do
  kind=$(basename "$(dirname "$unit")")
  name=$(basename "$unit" | sed 's/@\./@station./')
  sed -E "s#^(ExecStart=(.* )?)dovra-kiosk( |\$)#\1$kiosk\3#" "$unit" >"$units/$kind/$name"
done

status=0
verify() {
  local output
  output=$("$@" 2>&1) && [[ -z $output ]] && return 0
  echo "$output"
  status=1
}
verify systemd-analyze verify --man=no "$units"/system/*
XDG_RUNTIME_DIR=$root/run verify systemd-analyze --user verify --man=no "$units"/user/*
((status == 0)) && echo "verified: $(cd "$units" && echo */*)"
exit $status
