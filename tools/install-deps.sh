#!/usr/bin/env bash
# Installs the Debian packages Dovra needs for what is about to be done with it, so that a
# station gets what the player needs and nothing of the authors' or the tests'.
#
#   tools/install-deps.sh [--list] [PURPOSE...]      (all of them when none is named)
#
#   player    build and run the player (`make demo`)
#   kiosk     the player and the kiosk, with libsystemd for the kiosk's watchdog
#   author    the authors' programs: the checker, the editor and the importer
#   package   make the Debian packages and check them (`make package`)
#   test      everything `make test` builds and runs, fuzzers and browser tests included
#   bench     the benchmarks (`make bench`)
#   all       all of the above
#
# Checks first; runs apt-get only when something is missing, so a second run is quick.
# --list prints the purposes' packages, one a line, and installs nothing.
# shellcheck disable=SC2034  # the lists below are read by their names
set -euo pipefail

# Each purpose's packages, each list read through a name reference below: the build tools
# and the player's two libraries come with every one.
player=(cmake ninja-build g++ pkg-config make libsdl2-dev libfreetype-dev fonts-dejavu-core)
kiosk=("${player[@]}" libsystemd-dev)
# The checker's PNG files and map (Graphviz); the editor's web server, JSON and pictures.
author=("${player[@]}" libpng-dev libgraphviz-dev
  libcpp-httplib-dev nlohmann-json3-dev libvips-dev)
# Both packages' programs, then making the packages and checking them, their manual pages
# and their units.
package=("${kiosk[@]}" "${author[@]}" dpkg-dev lintian mandoc man-db systemd cage xwayland)
# GoogleTest; real windows under Xvfb; the fuzzers (clang, libFuzzer); the editor's pages
# in a headless browser, with Node's test runner.
test=("${package[@]}" libgtest-dev libgmock-dev libx11-dev libxtst-dev xvfb xauth xdotool
  clang libclang-rt-14-dev chromium nodejs npm)
bench=("${author[@]}" libbenchmark-dev libstb-dev)
all=("${test[@]}" "${bench[@]}")

list_only=false
if [[ ${1:-} == --list ]]; then
  list_only=true
  shift
fi
purposes=("$@")
((${#purposes[@]} > 0)) || purposes=(all)
packages=()
for purpose in "${purposes[@]}"; do
  case $purpose in
    player | kiosk | author | package | test | bench | all) ;;
    *)
      echo "install-deps: unknown purpose '$purpose';" \
        "one of player, kiosk, author, package, test, bench, all" >&2
      exit 2
      ;;
  esac
  declare -n list=$purpose
  packages+=("${list[@]}")
done
mapfile -t packages < <(printf '%s\n' "${packages[@]}" | sort -u)
if $list_only; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

# A package counts as there when it is installed or an installed package provides it (as a
# nodejs from elsewhere provides npm, which apt would otherwise try to put beside it).
provided=$(dpkg-query -W -f='${Status}\t${Provides}\n' 2>/dev/null |
  awk -F'\t' '$1 == "install ok installed" { print $2 }' | tr ',' '\n' |
  sed -E 's/^ +//; s/[ (].*//' | sort -u)
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || grep -qx -F "$p" <<<"$provided" || missing+=("$p")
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
