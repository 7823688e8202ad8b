#!/usr/bin/env bash
# The packaged systemd units, checked by systemd's own parser (`systemd-analyze verify`),
# which also looks for the programs they run. The units name dovra-kiosk bare, for
# systemd to find under /usr/bin or /usr/local/bin; here it is pointed at the packaged one.
# Any message fails the test: systemd only warns about a key it does not know. Then the
# system unit's sandbox, as `systemd-analyze security` rates it, must keep its exposure at
# 3.0 or below, and the units must start the kiosk as a station needs it: notifying, with a
# watchdog, resetting when idle and past the title, the system unit's inside cage.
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

# The exposure is out of 10; --threshold counts tenths.
system_unit=$units/system/dovra-kiosk@station.service
if ! report=$(systemd-analyze security --offline=true --threshold=30 --no-pager "$system_unit" 2>&1)
then
  echo "$report" | grep -v '^✓'
  echo "the system unit's exposure is above 3.0"
  status=1
fi
echo "$report" | grep 'Overall exposure level'

# What a station's units must say, each as one line of the unit.
expect_line() {
  local unit=$1 line=$2
  grep -qxF -- "$line" "$unit" && return 0
  echo "$(basename "$unit") has no line '$line'"
  status=1
}
for unit in "$units"/system/*.service "$units"/user/*.service; do
  expect_line "$unit" "Type=notify"
  expect_line "$unit" "WatchdogSec=30"
done
expects_command() {
  local unit=$1 options=$2
  grep -qE -- "^ExecStart=.*dovra-kiosk $options\$" "$unit" ||
    { echo "$(basename "$unit") does not run dovra-kiosk $options"; status=1; }
}
for unit in "$units"/user/*.service; do
  expects_command "$unit" "--idle-reset 120 --skip-title"
done
# The kiosk is the system unit's main process, cage its child, and the kiosk inside cage
# speaks Wayland.
expects_command "$system_unit" "--compositor cage --idle-reset 120 --skip-title"
expect_line "$system_unit" "Environment=SDL_VIDEODRIVER=wayland"
exit $status
