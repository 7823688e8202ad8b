#!/usr/bin/env bash
# The packages as dpkg installs and removes them, into a root folder of their own so that the
# machine is left as it was: they install side by side (dpkg refuses a file that another
# package holds), the installed programs run, and removing a package takes away its own
# files and no others, the last leaving nothing behind.
#
#   install_remove.sh SOURCE_DIR STATION_DEB [AUTHOR_DEB]
# Exit status: 0 passed, 1 failed, 77 skipped (not root: dpkg gives the files to root).
set -uo pipefail
source_dir=$1
debs=("${@:2}")

((EUID == 0)) || { echo "skipped: dpkg installs as root only"; exit 77; }
for deb in "${debs[@]}"; do
  [[ -r $deb ]] || { echo "cannot read the package $deb"; exit 1; }
done

root=$(mktemp -d "${TMPDIR:-/tmp}/dovra-dpkg.XXXXXX") || exit 1
trap 'rm -rf "$root"' EXIT
mkdir -p "$root"/var/lib/dpkg/{info,updates,triggers}
: >"$root/var/lib/dpkg/status"

fail() { echo "$*"; exit 1; }
# The packages' dependencies are installed on this machine, not in the private root.
in_root() {
  local output
  output=$(dpkg --root="$root" --force-depends "$@" 2>&1) && return 0
  echo "$output"
  fail "dpkg $* failed"
}
package_of() { dpkg-deb -f "$1" Package; }
files_of() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./|/|'; }
expect_files() {  # expect_files present|absent DEB
  local file package
  package=$(package_of "$2")
  while read -r file; do
    if [[ $1 == present && ! -f $root$file ]]; then fail "$file of $package is missing"; fi
    if [[ $1 == absent && -e $root$file ]]; then fail "$file of $package was left"; fi
  done < <(files_of "$2")
}

in_root --install "${debs[@]}"
for deb in "${debs[@]}"; do
  status=$(dpkg-query --root="$root" -W -f='${Status}' "$(package_of "$deb")")
  [[ $status == "install ok installed" ]] || fail "$(package_of "$deb") is $status"
  expect_files present "$deb"
done

# The installed programs start from where dpkg put them.
kiosk_usage=$("$root/usr/bin/dovra-kiosk" --version 2>&1) ||
  fail "the installed dovra-kiosk --version failed: $kiosk_usage"
if [[ -x $root/usr/bin/dovra-check ]]; then
  report=$("$root/usr/bin/dovra-check" "$source_dir/examples/demo" 2>&1) ||
    fail "the installed dovra-check finds fault with the demo: $report"
fi

# Removed in the order opposite to installing: the authors' package first, then the station's.
for ((i = ${#debs[@]} - 1; i >= 0; --i)); do
  in_root --purge "$(package_of "${debs[i]}")"
  expect_files absent "${debs[i]}"
  for ((j = 0; j < i; ++j)); do expect_files present "${debs[j]}"; done
done
left=$(cd "$root" && find usr -type f 2>/dev/null)
[[ -z $left ]] || fail "files left after removing every package: $left"
echo "installed and removed $(for deb in "${debs[@]}"; do package_of "$deb"; done | xargs)"
