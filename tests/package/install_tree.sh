#!/usr/bin/env bash
# `make install` with another prefix and a DESTDIR: every file lands under both, and the
# installed dovra-demo finds the demo beside itself and copies it into a folder of the
# user's, once, where the player then runs.
#
#   install_tree.sh BUILD_DIR EXPECTED_FILES...
set -euo pipefail
build=$1
expected=("${@:2}")
# shellcheck source=installed_files.sh
source "$(dirname "$0")/installed_files.sh"

destdir=$(mktemp -d "${TMPDIR:-/tmp}/dovra-install.XXXXXX")
trap 'rm -rf "$destdir"' EXIT
prefix=/opt/dovra-test

DESTDIR=$destdir cmake --install "$build" --prefix "$prefix" >/dev/null
expect_installed_files "$destdir$prefix" "${expected[@]}"
[[ $(find "$destdir" -mindepth 1 -maxdepth 1) == "$destdir/opt" ]] ||
  { echo "files were installed outside the prefix"; exit 1; }

# No display here: the player says so and ends with 1, after the copy is made.
show=$destdir/home/show
demo_status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$destdir$prefix/bin/dovra-demo" "$show" >/dev/null 2>&1 ||
  demo_status=$?
((demo_status == 1)) || { echo "dovra-demo ended with $demo_status, not the player's 1"; exit 1; }
installed_demo=$destdir$prefix/share/dovra/demo
diff -r "$installed_demo" "$show" || { echo "the copy differs from the installed demo"; exit 1; }
[[ -w $show/dovra.ini ]] || { echo "the copied script is not writable"; exit 1; }

# Without a folder, the copy goes where the user's data goes.
XDG_DATA_HOME=$destdir/data env -u DISPLAY -u WAYLAND_DISPLAY "$destdir$prefix/bin/dovra-demo" \
  >/dev/null 2>&1 || true
diff -r "$installed_demo" "$destdir/data/dovra/demo" ||
  { echo "no copy of the demo in XDG_DATA_HOME/dovra/demo"; exit 1; }

# A second run keeps what the user changed.
echo "page 0 mine.bmp 0 0" >"$show/dovra.ini"
env -u DISPLAY -u WAYLAND_DISPLAY "$destdir$prefix/bin/dovra-demo" "$show" >/dev/null 2>&1 || true
[[ $(cat "$show/dovra.ini") == "page 0 mine.bmp 0 0" ]] ||
  { echo "a second run overwrote the user's script"; exit 1; }
echo "installed under DESTDIR$prefix as listed; dovra-demo copies the demo once"
