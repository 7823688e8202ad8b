#!/usr/bin/env bash
# The packaged system unit's command as far as it runs without a station's terminal: cage
# nested on Xvfb (its X11 back end standing in for the screen and logind's devices), run as
# an unprivileged user with the unit's Environment= and ExecStart=, in a show folder that
# user can't write, with a stand-in for systemd's notification socket and a watchdog that
# names the unit's main process: the kiosk that starts cage. The kiosk inside must speak
# Wayland to cage, show the menu at once (past the title), follow a click, and log the check
# of its show; READY=1 and the watchdog's pings must come from the main process, stop while
# the inner kiosk hangs, and a stop must end all three with status 0. The unit's sandbox, PAM,
# logind and the first terminal need a booted station and are not run here.
#
#   unit_in_cage.sh DEB SHOW NOTIFY_LOG XSHOT COMPARE
# SHOW holds the show (dovra.ini and its pictures) and the screens cage's 1024 x 768 output
# must show: kiosk-menu-1024x768.png and kiosk-sun-1024x768.png.
# Exit status: 0 passed, 1 failed, 77 skipped (cage, Xwayland, Xvfb or xdotool missing).
set -uo pipefail
deb=$1
show=$2
notify_log=$3
xshot=$4
compare=$5
timeout=30

skip() { echo "skipped: $*"; exit 77; }
for tool in cage Xvfb xdotool setpriv; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (tools/install-deps.sh installs it)"
done
[[ -x /usr/bin/Xwayland ]] || skip "Xwayland, without which cage does not start, is not installed"

# shellcheck source=unpacked.sh
source "$(dirname "$0")/unpacked.sh"
unpack_package "$deb"
kiosk=$root/usr/bin/dovra-kiosk
unit=$root/usr/lib/systemd/system/dovra-kiosk@.service
[[ -x $kiosk && -r $unit ]] || skip "this build makes no dovra-kiosk, so the package holds no units"

xvfb_pid=
main_pid=
log_pid=
stop() {
  [[ -n $1 ]] && kill -TERM "$1" 2>/dev/null && { wait "$1"; } 2>/dev/null
}
cleanup() {
  stop "$main_pid"
  stop "$log_pid"
  stop "$xvfb_pid"
  chmod -R u+w "$root" 2>/dev/null
  rm -rf "$root"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*"
  for file in notices cage.log; do
    [[ -s $work/$file ]] && { echo "---- $file ----"; cat "$work/$file"; }
  done
  exit 1
}

# The unit's command and environment, with the packaged kiosk for the bare name.
read -ra command <<<"$(sed -n 's/^ExecStart=//p' "$unit")"
for i in "${!command[@]}"; do
  [[ ${command[i]} == dovra-kiosk ]] && command[i]=$kiosk
done
mapfile -t environment < <(sed -n 's/^Environment=//p' "$unit")

# The station's user: cage refuses to run as root, so root runs it as nobody.
as_user=()
if (($(id -u) == 0)); then
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

# The show folder as a station keeps it: readable, not writable, by the show's user. The
# runtime folder is the user's own, as logind makes it.
work=$root/station
mkdir -p "$work/show" "$work/run"
cp "$show"/dovra.ini "$show"/*.bmp "$work/show/"
chmod 755 "$root" "$work"
chmod -R a-w "$work/show"
chmod 700 "$work/run"
((${#as_user[@]})) && chown nobody: "$work/run"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for ((i = 0; i < timeout * 20; i++)); do
  grep -q '^[0-9]' "$work/display" 2>/dev/null && break
  sleep 0.05
done
grep -q '^[0-9]' "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"

"${as_user[@]}" "$notify_log" "$work/run/notify" "$work/run/senders" >"$work/notices" 2>&1 &
log_pid=$!
for ((i = 0; i < 200; i++)); do
  [[ -S $work/run/notify ]] && break
  sleep 0.05
done

# Started as systemd starts it: the kiosk that starts cage is the process the watchdog names.
(
  cd "$work/show" &&
    exec "${as_user[@]}" env -i PATH="$PATH" HOME=/nonexistent XDG_RUNTIME_DIR="$work/run" \
      DISPLAY="$DISPLAY" WLR_BACKENDS=x11 SDL_AUDIODRIVER=dummy \
      NOTIFY_SOCKET="$work/run/notify" WATCHDOG_USEC=2000000 WATCHDOG_PID="$BASHPID" \
      "${environment[@]}" "${command[@]}"
) >"$work/cage.log" 2>&1 &
main_pid=$!

# Waits until the notices hold COUNT lines NOTICE after the first READY=1 (COUNT 0: until
# READY=1 itself).
wait_for_notices() {
  local notice=$1 count=$2
  for ((i = 0; i < timeout * 20; i++)); do
    kill -0 "$main_pid" 2>/dev/null || fail "the kiosk ended before it said $notice"
    if grep -qx READY=1 "$work/notices" &&
      (($(sed '1,/^READY=1$/d' "$work/notices" | grep -cx "$notice") >= count)); then
      return 0
    fi
    sleep 0.05
  done
  fail "the kiosk did not say $notice in $timeout seconds"
}
wait_for_notices READY=1 0
wait_for_notices WATCHDOG=1 2
(($(grep -cx READY=1 "$work/notices") == 1)) || fail "READY=1 came more than once"
[[ $(sort -u "$work/run/senders") == "$main_pid" ]] ||
  fail "notices came from $(sort -u "$work/run/senders" | tr '\n' ' ')but the main process is $main_pid"

# A hang of the kiosk inside cage: pings come every second, none while it is stopped.
cage=$(pgrep -P "$main_pid" -x cage)
inner=$(pgrep -P "$cage" -x dovra-kiosk)
[[ -n $cage && -n $inner ]] || fail "no kiosk inside cage inside the main process"
kill -STOP "$inner"
sleep 0.5
pings=$(grep -cx WATCHDOG=1 "$work/notices")
sleep 2.5
(($(grep -cx WATCHDOG=1 "$work/notices") == pings)) || fail "a ping while the kiosk hung"
kill -CONT "$inner"
wait_for_notices WATCHDOG=1 $((pings + 1))

expect_screen() {
  local expected=$show/$1
  for ((i = 0; i < timeout * 10; i++)); do
    "$xshot" "$work/screen.png" 0 0 1024 768 || fail "cannot take a screenshot"
    "$compare" --within 1 "$work/screen.png" "$expected" >/dev/null && return 0
    sleep 0.1
  done
  fail "the screen is not $expected: $("$compare" --within 1 "$work/screen.png" "$expected")"
}
# The menu at once, 1.6 times its size on cage's 1024 x 768 output; "The Sun" is at show
# pixel (500, 170), so at (800, 272) on the screen.
expect_screen kiosk-menu-1024x768.png
xdotool mousemove 800 272 click 1
expect_screen kiosk-sun-1024x768.png

grep -q '^dovra-kiosk: check: ' "$work/cage.log" || fail "the kiosk logged no check of its show"
# cage starts Xwayland only once a client speaks X; one in this station's runtime folder is
# there for the kiosk.
for pid in $(pgrep -x Xwayland); do
  tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "XDG_RUNTIME_DIR=$work/run" &&
    fail "the kiosk spoke X to Xwayland, not Wayland to cage"
done
# systemd's stop: the main process, cage and the kiosk inside all end, with status 0.
kill -TERM "$main_pid"
for ((i = 0; i < timeout * 10; i++)); do
  kill -0 "$main_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$main_pid" 2>/dev/null && fail "the kiosk did not end on SIGTERM"
wait "$main_pid"
status=$?
main_pid=
((status == 0)) || fail "the kiosk ended with status $status on SIGTERM"
for pid in "$cage" "$inner"; do
  for ((i = 0; i < 50; i++)); do
    [[ -d /proc/$pid && $(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null) != Z ]] || break
    sleep 0.1
  done
  [[ -d /proc/$pid && $(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null) != Z ]] &&
    fail "process $pid ($(cat "/proc/$pid/comm")) outlived the stop"
done
echo "passed: ${environment[*]} ${command[*]##*/}, under cage on $DISPLAY"
