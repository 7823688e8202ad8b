#!/usr/bin/env bash
# Runs a program in a real X window under a private Xvfb server and drives it from a steps
# file, as a visitor at the kiosk would: clicks, key presses, screenshots, and its exit.
#
#   run_in_xvfb.sh [--xshot PATH] [--compare PATH] [--within N] [--timeout SECONDS] [--screen WxH] STEPS -- PROGRAM [ARGS...]
#
# --xshot and --compare name the screenshot and picture-compare tools (default: found on
# PATH); --within N lets each colour of a pixel be N levels off (see png_compare).
# --timeout bounds every wait (default 10 s). --screen sizes the server's screen
# (default 1024x768). The program runs in the current
# directory; relative file names in the steps are relative to it too.
#
# The steps, one a line ('#' starts a comment line):
#   wait-window TITLE          until a visible window's whole title matches the regex TITLE;
#                              the window then gets the keyboard focus
#   click X Y                  left click at screen pixel (X, Y)
#   press X Y | release X Y    left button down or up only, at (X, Y)
#   move X Y                   the pointer to (X, Y)
#   shift-click X Y            left click at (X, Y) with Shift held
#   key NAME...                key presses by xdotool name: Return, Escape, space, a, F1, ...
#   sleep SECONDS
#   shot FILE [X Y W H]        a screenshot, of the whole screen or of an area
#   expect-screen FILE [X Y W H]
#                              until the area (default 0 0 640 480) equals the picture FILE;
#                              on a timeout, writes FILE's name with .actual.png and
#                              .diff.png beside it and fails
#   expect-exit CODE           until the program exits, which must be with status CODE
# When the steps end with the program still running, it is stopped and the run passes.
#
# Exit status: 0 passed, 1 failed, 2 wrong usage, 77 Xvfb or xdotool missing (a skip).
set -uo pipefail

xshot=xshot
compare=png_compare
within=()
timeout=10
screen=1024x768

usage() {
  sed -n '5p' "$0" | sed 's/^#   /usage: /' >&2
  exit 2
}

while (($#)); do
  case $1 in
    --xshot) xshot=$2; shift 2 ;;
    --compare) compare=$2; shift 2 ;;
    --within) within=(--within "$2"); shift 2 ;;
    --timeout) timeout=$2; shift 2 ;;
    --screen) screen=$2; shift 2 ;;
    --) usage ;;
    -*) usage ;;
    *) break ;;
  esac
done
if (($# < 3)) || [[ $2 != -- ]]; then usage; fi
steps_file=$1
shift 2
[[ -r $steps_file ]] || { echo "run_in_xvfb: cannot read $steps_file" >&2; exit 2; }

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "run_in_xvfb: $tool is not installed (tools/install-deps.sh installs it); skipped"
    exit 77
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/dovra-x11.XXXXXX") || exit 1
xvfb_pid=
program_pid=
program_status=

log() { echo "run_in_xvfb: $*"; }

stop() {
  local pid=$1
  [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null || return 0
  kill -TERM "$pid" 2>/dev/null
  for _ in $(seq 20); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

cleanup() {
  stop "$program_pid"
  stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
  log "FAILED: $*"
  if [[ -s $work/program.log ]]; then
    echo "---- the program's output ----"
    cat "$work/program.log"
    echo "------------------------------"
  fi
  exit 1
}

# ---- The server --------------------------------------------------------------------------

# Xvfb picks a free display number and writes it to the descriptor once it accepts clients.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local deadline=$((SECONDS + timeout))
  until grep -q '^[0-9]' "$work/display" 2>/dev/null; do
    if ! kill -0 "$xvfb_pid" 2>/dev/null || ((SECONDS > deadline)); then
      cat "$work/xvfb.log"
      fail "Xvfb did not start"
    fi
    sleep 0.05
  done
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY
  unset WAYLAND_DISPLAY
  # The real window, and no sound from the tests.
  export SDL_VIDEODRIVER=x11
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
  # For sanitizer builds: what the libraries behind SDL keep is not the program's leak.
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp}
  log "Xvfb is on $DISPLAY"
}

# ---- The program -------------------------------------------------------------------------

program_running() {
  [[ -z $program_status ]] || return 1
  kill -0 "$program_pid" 2>/dev/null && return 0
  wait "$program_pid"
  program_status=$?
  return 1
}

# Every step but expect-exit needs the program still there.
require_running() {
  program_running || fail "line $line_number: the program exited with status $program_status"
}

# ---- Steps -------------------------------------------------------------------------------

number() { [[ $1 =~ ^[0-9]+$ ]] || fail "line $line_number: '$1' is not a number"; }

# Sets the area from the optional X Y W H words, or to the default given first.
area_from() {
  local default=$1
  shift
  if (($# == 0)); then
    read -ra area <<<"$default"
  elif (($# == 4)); then
    for n in "$@"; do number "$n"; done
    area=("$@")
  else
    fail "line $line_number: an area is X Y W H"
  fi
}

step_wait_window() {
  local deadline=$((SECONDS + timeout)) ids
  while :; do
    require_running
    ids=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null) && break
    ((SECONDS > deadline)) && fail "line $line_number: no window titled '$1'"
    sleep 0.05
  done
  xdotool windowfocus "${ids%%$'\n'*}" 2>/dev/null || true
}

step_expect_screen() {
  local expected=$1
  shift
  [[ -r $expected ]] || fail "line $line_number: cannot read $expected"
  area_from "0 0 640 480" "$@"
  local actual="$work/screen.png" deadline=$((SECONDS + timeout))
  while :; do
    require_running
    "$xshot" "$actual" "${area[@]}" || fail "line $line_number: cannot take a screenshot"
    "$compare" "${within[@]}" "$actual" "$expected" >/dev/null && return 0
    ((SECONDS > deadline)) && break
    sleep 0.05
  done
  local stem=${expected%.png}
  cp "$actual" "$stem.actual.png"
  local why
  why=$("$compare" "${within[@]}" "$stem.actual.png" "$expected" "$stem.diff.png")
  fail "line $line_number: the screen is not $expected: $why" \
    "(see $stem.actual.png and $stem.diff.png)"
}

step_expect_exit() {
  number "$1"
  local deadline=$((SECONDS + timeout))
  while program_running; do
    ((SECONDS > deadline)) && fail "line $line_number: the program did not exit"
    sleep 0.05
  done
  ((program_status == $1)) || fail "line $line_number: exit status $program_status, expected $1"
}

run_step() {
  local verb=$1
  shift
  case $verb in
    wait-window) (($# == 1)) || fail "line $line_number: wait-window TITLE"; step_wait_window "$1" ;;
    click | press | release | move)
      (($# == 2)) || fail "line $line_number: $verb X Y"
      number "$1"; number "$2"
      require_running
      local action=(click 1)
      [[ $verb == press ]] && action=(mousedown 1)
      [[ $verb == release ]] && action=(mouseup 1)
      [[ $verb == move ]] && action=()
      xdotool mousemove "$1" "$2" "${action[@]}" || fail "line $line_number: xdotool failed" ;;
    shift-click)
      (($# == 2)) || fail "line $line_number: shift-click X Y"
      number "$1"; number "$2"
      require_running
      xdotool mousemove "$1" "$2" keydown shift click 1 keyup shift ||
        fail "line $line_number: xdotool failed" ;;
    key)
      (($# >= 1)) || fail "line $line_number: key NAME..."
      require_running
      xdotool key -- "$@" || fail "line $line_number: xdotool failed" ;;
    sleep) (($# == 1)) || fail "line $line_number: sleep SECONDS"; sleep "$1" ;;
    shot)
      (($# >= 1)) || fail "line $line_number: shot FILE [X Y W H]"
      local file=$1
      shift
      area_from "" "$@"
      "$xshot" "$file" "${area[@]}" || fail "line $line_number: cannot take a screenshot" ;;
    expect-screen) (($# >= 1)) || fail "line $line_number: expect-screen FILE"; step_expect_screen "$@" ;;
    expect-exit) (($# == 1)) || fail "line $line_number: expect-exit CODE"; step_expect_exit "$1" ;;
    *) fail "line $line_number: unknown step '$verb'" ;;
  esac
}

start_xvfb
"$@" </dev/null >"$work/program.log" 2>&1 &
program_pid=$!
log "started $*"

line_number=0
while IFS= read -r line || [[ -n $line ]]; do
  line_number=$((line_number + 1))
  read -ra words <<<"$line"
  ((${#words[@]})) || continue
  [[ ${words[0]} == \#* ]] && continue
  log "$line"
  run_step "${words[@]}"
done <"$steps_file"

if program_running; then
  log "the steps are done; stopping the program"
fi
log "passed"
