#!/usr/bin/env bash
# A Debian package holds its share of what `make install` installs, under /usr, and depends
# on the libraries its programs link and on the font they open by its path, and on nothing
# that only the other package's programs need. Its programs name no folder of the machine
# that built them (the font included: it is the system's).
#
#   package_contents.sh DEB EXPECTED_FILES SOURCE_DIR BUILD_DIR NEEDED [UNWANTED]
# NEEDED: the packages Depends must name; UNWANTED: beginnings of package names it must not
# name (libgvc for Graphviz's libgvc6, say). Both are lists of words in one argument.
set -euo pipefail
deb=$1
expected=$2
trees=("$3" "$4")
read -ra needed <<<"$5"
read -ra unwanted <<<"${6:-}"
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
# The names alone, alternatives included, without their versions.
names=$(sed -E 's/[,|]/\n/g' <<<"$depends" | sed -E 's/^ +//; s/[ (].*//')
for package in "${needed[@]}"; do
  grep -qx -F "$package" <<<"$names" || { echo "Depends lacks $package: $depends"; exit 1; }
done
for start in "${unwanted[@]}"; do
  found=$(grep -m1 "^$start" <<<"$names") || continue
  echo "Depends names $found, which none of this package's programs needs: $depends"
  exit 1
done
echo "$(basename "$deb") holds the expected files; Depends: $depends"
