#!/usr/bin/env bash
# Sets up, builds and runs Veltrane. Each command first installs whatever Debian
# packages are missing (through sudo when not root), so it works on a fresh
# Debian 12 machine and costs nothing when all is there.
#
#   ./dev.sh run         build and open the window
#   ./dev.sh test        build and run every test (CI=true: warnings are errors)
#   ./dev.sh sanitize    every test again under AddressSanitizer and UBSan
#   ./dev.sh fuzz [S]    each fuzzer for S seconds (default 30), failing on any finding
#   ./dev.sh leaks       the window's tests and the real program under LeakSanitizer
#   ./dev.sh bench       the benchmarks, with the figures docs/benchmarks.md quotes
set -euo pipefail
cd "$(dirname "$0")"

install_missing() {
  local missing=() package
  for package in $(sed 's/#.*//' scripts/packages.txt); do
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
  fuzz | leaks | bench)
    install_missing
    shift
    exec "scripts/$command.sh" "$@"
    ;;
  *)
    sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'
    exit 2
    ;;
esac
