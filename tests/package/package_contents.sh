#!/usr/bin/env bash
# The Debian package holds what `make install` installs, under /usr, and depends on the
# libraries its programs link and on the font the player opens by its path. Its programs
# name no folder of the machine that built them (the font included: it is the system's).
#
#   package_contents.sh DEB EXPECTED_FILES SOURCE_DIR BUILD_DIR
set -euo pipefail
deb=$1
expected=$2
trees=("$3" "$4")
here=$(dirname "$0")
# shellcheck source=unpacked.sh
source "$here/unpacked.sh"
# shellcheck source=installed_files.sh
source "$here/installed_files.sh"

unpack_package "$deb"
[[ $(ls "$root") == usr ]] || { echo "the package installs outside /usr: $(ls "$root")"; exit 1; }
expect_installed_files "$root/usr" "$expected"

for program in "$root"/usr/bin/*; do
  for tree in "${trees[@]}"; do
    if grep -q -F "$tree" "$program"; then
      echo "$(basename "$program") names $tree, which the installed program cannot find"
      exit 1
    fi
  done
done

depends=$(dpkg-deb -f "$deb" Depends)
for package in fonts-dejavu-core libsdl2-2.0-0 libfreetype6 libc6; do
  [[ ", $depends," == *", $package"[\ ,]* ]] ||
    { echo "Depends lacks $package: $depends"; exit 1; }
done
echo "the package holds the expected files; Depends: $depends"
