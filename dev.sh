#!/usr/bin/env bash
# Sets up, builds and runs Veltrane. Each command first installs whatever Debian
# packages are missing (through sudo when not root), so it works on a fresh
# Debian 12 machine and costs nothing when all is there.
#
#   ./dev.sh run         build and open the window
#   ./dev.sh test        build and run every test (CI=true: warnings are errors)
#   ./dev.sh sanitize    every test again under AddressSanitizer and UBSan
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  cmake make g++ pkg-config            # the build
  libicu-dev                           # number and money conventions
  qt6-base-dev qt6-qpa-plugins         # the window
  libgtest-dev libgmock-dev            # the core's tests
  libbenchmark-dev                     # benchmarks
  clang libclang-rt-14-dev             # sanitizers and libFuzzer
  xvfb xauth xdotool x11-utils         # the test of the real program on an X server
)

install_missing() {
  local missing=()
  for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build() {  # build PRESET [TARGET...]
  local preset=$1
  shift
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --parallel "$(nproc)" ${1:+--target "$@"}
}

command=${1:-}
case "$command" in
  run)
    install_missing
    if [ ! -d ui ]; then
      build default
      echo "The calculation core is built; the window is not built yet."
      exit 0
    fi
    build default veltrane
    exec build/default/ui/veltrane
    ;;
  test)
    install_missing
    preset=default
    [ "${CI:-}" = true ] && preset=ci
    build "$preset"
    ctest --preset "$preset"
    ;;
  sanitize)
    install_missing
    build sanitize
    ctest --preset sanitize
    ;;
  *)
    sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'
    exit 2
    ;;
esac
