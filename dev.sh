#!/usr/bin/env bash
# Sets up, builds and runs Veltrane. Each command first installs whatever Debian
# packages it needs and are missing (through sudo when not root), so it works
# on a fresh Debian 12 machine and costs nothing when all is there.
#
#   ./dev.sh run         build and open the window
#   ./dev.sh run-xvfb    the same on a virtual screen, for a machine without a display
#   ./dev.sh deb [-DVAR=VALUE...]
#                        build the Debian package build/deb/veltrane_VERSION_ARCH.deb
#                        (-DVELTRANE_DEB_MAINTAINER="Name <address>" names its maintainer)
#   ./dev.sh test        build and run every test (CI=true: warnings are errors)
#   ./dev.sh sanitize    every test again under AddressSanitizer and UBSan
#   ./dev.sh fuzz [S]    each fuzzer for S seconds (default 30), failing on any finding
#   ./dev.sh leaks       the window's tests and the real program under LeakSanitizer
#   ./dev.sh portable    the core and its tests with libc++, and the core compiled for Windows
#   ./dev.sh format [--check]
#                        lay out the C++ sources as .clang-format says (--check: show what differs)
#   ./dev.sh bench       the benchmarks, with the figures docs/benchmarks.md quotes
#   ./dev.sh fresh       a fresh Debian 12 system made with debootstrap, on which
#                        the README's ./dev.sh run and command-line examples are run
set -euo pipefail
cd "$(dirname "$0")"

step() { echo "==> $*"; }

# The packages of the named sets in scripts/packages.txt ("all" for every
# set). A line "# [SET]" starts a set; a package's own comment is dropped.
packages_of() {
  awk -v wanted=" $* " '
    /^# \[[a-z-]+\]/ { set = substr($2, 2, length($2) - 2); next }
    { sub(/#.*/, "") }
    NF && (wanted ~ / all / || index(wanted, " " set " ")) { print $1 }
  ' scripts/packages.txt | awk '!seen[$0]++'
}

install_missing() {  # install_missing SET...
  local missing=() package
  step "Checking the Debian packages of: $*"
  for package in $(packages_of "$@"); do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  local noun=packages
  [ ${#missing[@]} -eq 1 ] && noun=package
  step "Installing ${#missing[@]} missing $noun: ${missing[*]}"
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

configure_args=()  # more arguments for cmake's configure step
build() {  # build PRESET [TARGET...]
  local preset=$1
  shift
  step "Configuring (cmake --preset $preset${configure_args[*]:+ ${configure_args[*]}})"
  local log
  log=$(mktemp)
  if ! cmake --preset "$preset" "${configure_args[@]}" 2>&1 | tee "$log"; then
    # A library that no install set names: its one line again, last.
    grep -h ' is missing: apt install ' "$log" >&2 || true
    rm -f "$log"
    exit 1
  fi
  rm -f "$log"
  step "Building (cmake --build --preset $preset${1:+ --target $*})"
  cmake --build --preset "$preset" --parallel "$(nproc)" ${1:+--target "$@"}
}

command=${1:-}
case "$command" in
  run)
    install_missing run
    build run veltrane
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "No display here (neither DISPLAY nor WAYLAND_DISPLAY is set):" \
        "./dev.sh run-xvfb opens the window on a virtual screen." >&2
      exit 1
    fi
    step "Opening the window (build/run/app/veltrane)"
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then  # Qt wants one; root's sessions often have none
      export XDG_RUNTIME_DIR=$PWD/build/run/runtime
      mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    fi
    exec build/run/app/veltrane
    ;;
  run-xvfb)
    install_missing run virtual-screen
    build run veltrane
    step "Opening the window on a virtual screen"
    exec scripts/run_xvfb.sh build/run/app/veltrane
    ;;
  fresh)
    install_missing fresh-system
    exec scripts/fresh_system.sh
    ;;
  deb)
    shift
    configure_args=("$@")
    install_missing run package
    build deb
    step "Making the package (cpack --preset deb)"
    rm -f build/deb/veltrane_*.deb
    cpack --preset deb
    deb=$(ls build/deb/veltrane_*.deb)
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo "
    step "Made $deb; install it with: ${sudo}apt install ./$deb"
    ;;
  test)
    install_missing all
    preset=default
    [ "${CI:-}" = true ] && preset=ci
    build "$preset"
    step "Testing (ctest --preset $preset)"
    ctest --preset "$preset"
    ;;
  sanitize)
    install_missing all
    build sanitize
    step "Testing (ctest --preset sanitize)"
    ctest --preset sanitize
    ;;
  fuzz | leaks | bench | portable | format)
    install_missing all
    shift
    exec "scripts/$command.sh" "$@"
    ;;
  *)
    sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'
    exit 2
    ;;
esac
