# shellcheck shell=bash
# Sourced by the package's tests: unpacks the Debian package into a temporary folder, as
# dpkg would install it but without touching the machine, and removes it on exit.
#
#   unpack_package DEB      sets root to the folder holding usr/...

unpack_package() {
  [[ -r $1 ]] || { echo "cannot read the package $1" >&2; exit 1; }
  root=$(mktemp -d "${TMPDIR:-/tmp}/dovra-package.XXXXXX") || exit 1
  trap 'rm -rf "$root"' EXIT
  dpkg-deb -x "$1" "$root" || { echo "dpkg-deb cannot unpack $1" >&2; exit 1; }
}
