#!/usr/bin/env bash
# The packaged player on the packaged demo, as a user of an installed system starts it:
# dovra-demo copies the demo into a folder of the user's and the player plays it there,
# under Xvfb, driven by a steps file (see tests/x11/run_in_xvfb.sh).
#
#   play_package.sh DEB RUN_IN_XVFB XSHOT COMPARE STEPS
# Run in the folder holding the steps' reference pictures.
set -uo pipefail
deb=$1
run_in_xvfb=$2
xshot=$3
compare=$4
steps=$5
# shellcheck source=unpacked.sh
source "$(dirname "$0")/unpacked.sh"

unpack_package "$deb"
bash "$run_in_xvfb" --xshot "$xshot" --compare "$compare" "$steps" -- \
  "$root/usr/bin/dovra-demo" "$root/home/user/dovra-demo"
