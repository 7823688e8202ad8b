#!/usr/bin/env bash
# Closes a program's window with Alt+F4 many times on a private Xvfb server while the machine
# is busy with low-priority busy loops and disk writes, and requires every run to end with
# status 0 and print nothing. A close that races the window system (a request reaching the
# server for a window already gone) shows here as Xlib's "X Error of failed request" and
# status 1 in a few runs of thirty.
#
#   close_under_load.sh [--runs N] [--title REGEX] -- PROGRAM [ARGS...]
#
# The program runs in the current directory. Each run waits for its window, presses Return
# (which closes the title dialog; a page without a focused hotspot ignores it) and then
# Alt+F4. The load is bounded in time and removed at the end, whatever happens.
#
# Exit status: 0 passed, 1 failed, 2 wrong usage, 77 Xvfb or xdotool missing (a skip).
set -uo pipefail

runs=30
title=Dovra
while (($#)); do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --title) title=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "usage: close_under_load.sh [--runs N] [--title REGEX] -- PROGRAM [ARGS...]" >&2
       exit 2 ;;
  esac
done
(($#)) || { echo "close_under_load: no program" >&2; exit 2; }
# For sanitizer builds: what the libraries behind SDL keep is not the program's leak, and
# LeakSanitizer says nothing of it, since the test holds the output to the program's own.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp:print_suppressions=0}

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "close_under_load: $tool is not installed (tools/install-deps.sh installs it); skipped"
    exit 77
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/dovra-close.XXXXXX") || exit 1
xvfb_pid=
load_pids=()

cleanup() {
  for pid in "${load_pids[@]}" $xvfb_pid; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
  echo "close_under_load: FAILED: $*"
  exit 1
}

# Two busy loops and two writers that flush to disk, all at the lowest priority, none living
# longer than the test's own time limit.
start_load() {
  local seconds=$((runs * 4 + 30))
  for _ in 1 2; do
    nice -n 19 timeout "$seconds" bash -c 'while :; do :; done' &
    load_pids+=($!)
  done
  for n in 1 2; do
    nice -n 19 timeout "$seconds" bash -c \
      "while :; do dd if=/dev/zero of='$work/load.$n' bs=1M count=64 conv=fsync status=none; done" &
    load_pids+=($!)
  done
}

start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local deadline=$((SECONDS + 20))
  until grep -q '^[0-9]' "$work/display" 2>/dev/null; do
    kill -0 "$xvfb_pid" 2>/dev/null && ((SECONDS <= deadline)) || fail "Xvfb did not start"
    sleep 0.05
  done
  export DISPLAY=":$(head -n1 "$work/display")" SDL_VIDEODRIVER=x11
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
  unset WAYLAND_DISPLAY
}

# The window's id once it is visible, or nothing when the program ended first.
wait_window() {
  local pid=$1 deadline=$((SECONDS + 30)) ids
  while kill -0 "$pid" 2>/dev/null && ((SECONDS <= deadline)); do
    if ids=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); then
      echo "${ids%%$'\n'*}"
      return 0
    fi
    sleep 0.05
  done
  return 1
}

# A program that outlives its close either never acted on it (its window is still there) or
# hangs on its way out (its threads' stacks say where).
why_still_running() {
  local pid=$1
  if xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; then
    echo "close_under_load: the window is still there"
  else
    echo "close_under_load: the window is gone, the process is not"
  fi
  if command -v gdb >/dev/null; then
    timeout 60 gdb -q -batch -p "$pid" -ex 'thread apply all bt' 2>&1 | grep -E '^(Thread|#)'
  fi
}

one_run() {
  local n=$1 log="$work/run.log" pid id status
  shift
  "$@" </dev/null >"$log" 2>&1 &
  pid=$!
  id=$(wait_window "$pid") || { kill -KILL "$pid" 2>/dev/null; wait "$pid"; cat "$log";
                                fail "run $n: no window titled '$title'"; }
  xdotool windowfocus "$id" 2>/dev/null
  xdotool key Return
  sleep 0.2
  xdotool key alt+F4
  local deadline=$((SECONDS + 30))
  while kill -0 "$pid" 2>/dev/null; do
    ((SECONDS > deadline)) && { why_still_running "$pid"; kill -KILL "$pid"; wait "$pid";
                                fail "run $n: did not exit"; }
    sleep 0.02
  done
  wait "$pid"
  status=$?
  # The kiosk's own journal lines (its check of the show at start, its failures) are its
  # business; anything else, an X error above all, is not.
  local unexpected
  unexpected=$(grep -v '^dovra-kiosk: ' "$log")
  if ((status != 0)) || [[ -n $unexpected ]]; then
    echo "---- run $n's output ----"
    cat "$log"
    echo "-------------------------"
    fail "run $n: exit status $status"
  fi
}

start_load
start_xvfb
for n in $(seq "$runs"); do
  one_run "$n" "$@"
done
echo "close_under_load: $runs closes, each with status 0 and nothing printed"
