#!/usr/bin/env bash
# Runs each fuzzer for a bounded time on a fresh corpus made from the seeds, and fails on the
# first finding, whose input is kept under BUILD/crashes/.
# Usage: fuzz/run.sh BUILD SECONDS
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"
seconds="$2"
suite="$root/tests/data/bmpsuite"

# Copies the files that exist among the arguments into the corpus folder.
seed() {
  local corpus="$1"
  shift
  for file in "$@"; do
    if [ -f "$file" ]; then cp "$file" "$corpus/"; fi
  done
}

run() {
  local name="$1"
  shift
  local corpus="$build/corpus/$name" crashes="$build/crashes/$name" log="$build/$name.log"
  mkdir -p "$crashes"
  echo "== $name: $(ls "$corpus" | wc -l) seeds, ${seconds}s"
  # Stderr of the code under test is closed (the script reader reports every bad line there);
  # libFuzzer and the sanitizers keep a copy of it for their own reports.
  if ! "$build/fuzz/$name" "$corpus" "$@" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -close_fd_mask=2 \
      -artifact_prefix="$crashes/" > "$log" 2>&1; then
    tail -n 60 "$log"
    echo "== $name found a fault; the input is in $crashes"
    return 1
  fi
  grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$log" | sed "s/^/   $name /"
}

rm -rf "$build/corpus"
mkdir -p "$build/corpus/fuzz_script" "$build/corpus/fuzz_picture"
seed "$build/corpus/fuzz_script" "$root"/fuzz/seeds/script/*.ini "$root/examples/demo/dovra.ini"
seed "$build/corpus/fuzz_picture" "$root"/fuzz/seeds/picture/*.bmp "$suite"/g/*.bmp \
  "$suite"/b/*.bmp "$root"/examples/demo/*.bmp

run fuzz_script -dict="$root/fuzz/script.dict"
run fuzz_picture -max_len=65536
