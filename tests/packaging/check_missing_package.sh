#!/usr/bin/env bash
# A library that a pkg-config module links and no install set names stops
# the configure with one line naming the Debian package and the set. Each
# case configures a one-line project through cmake/debian_packages.cmake
# with pkg-config's search path pinned to a folder of the case's own.
#
#   check_missing_package.sh CMAKE SOURCE_DIR
set -euo pipefail
cmake=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
# check NAME LIBS EXPECTED [CMAKE ARGS...]: LIBS "" means no .pc at all
check() {
  local name=$1 libs=$2 expected=$3
  shift 3
  local case_dir=$work/$name
  mkdir -p "$case_dir/pc" "$case_dir/src"
  if [ -n "$libs" ]; then
    printf 'Name: xlsxwriter\nDescription: a case\nVersion: 4\nLibs: %s\nCflags:\n' "$libs" \
      >"$case_dir/pc/xlsxwriter.pc"
  fi
  cat >"$case_dir/src/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(missing_package_case LANGUAGES CXX)
include("$source_dir/cmake/debian_packages.cmake")
veltrane_pkg_check_modules(XLSXWRITER xlsxwriter run)
CMAKE
  local output status=0
  output=$(PKG_CONFIG_LIBDIR=$case_dir/pc PKG_CONFIG_PATH= \
           "$cmake" -S "$case_dir/src" -B "$case_dir/build" "$@" 2>&1) || status=$?
  if [ -z "$expected" ]; then
    if [ "$status" -ne 0 ]; then
      echo "FAIL $name: the configure failed:"; echo "$output"; failures=$((failures + 1))
    fi
  elif [ "$status" -eq 0 ] || ! grep -qxF "$expected" <<<"$output"; then
    echo "FAIL $name: wanted the line"; echo "  $expected"; echo "got (status $status):"
    echo "$output"; failures=$((failures + 1))
  fi
}

# Every library findable: no word.
check all_there "-lz" ""
# zlib hidden from find_library, as on a system without zlib1g-dev.
check zlib_missing "-lz" \
  "zlib (for libxlsxwriter) is missing: apt install zlib1g-dev; scripts/packages.txt's run set should name it" \
  -DCMAKE_FIND_ROOT_PATH="$work/nowhere" -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY
# A library the table does not know is named by its file.
check unknown_missing "-lz -lveltrane_absent" \
  "libveltrane_absent (for libxlsxwriter) is missing: apt install the -dev package of libveltrane_absent; scripts/packages.txt's run set should name it"
# No .pc at all: the module's own package.
check module_missing "" \
  "libxlsxwriter (pkg-config's xlsxwriter) is missing: apt install libxlsxwriter-dev; scripts/packages.txt's run set should name it"

[ "$failures" -eq 0 ] && echo "4 cases passed"
exit $((failures > 0))
