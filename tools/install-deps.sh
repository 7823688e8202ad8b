#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Dovra need.
# Checks first; runs apt-get only when something is missing, so a second run is quick.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config make
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libfreetype-dev libpng-dev libstb-dev libx11-dev libxtst-dev
  # the kiosk's notices to systemd (sd_notify)
  libsystemd-dev
  fonts-dejavu-core
  xvfb xauth xdotool
  clang libclang-rt-14-dev
  # the package and the station: making and checking the package, its manual pages and units
  dpkg-dev lintian mandoc man-db systemd cage xwayland
  # the checker's map
  libgraphviz-dev
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  sudo=()
else
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
