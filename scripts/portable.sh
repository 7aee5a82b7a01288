#!/usr/bin/env bash
# The portability check: what can be proved here of builds beyond Linux and
# GCC. The core and its tests built with clang and LLVM's libc++ and run
# (preset libcxx), then the core compiled for 64-bit Windows with mingw-w64
# (preset mingw-calc), so that a call only POSIX has or a GNU extension fails
# the build. Both take the core's plain C++ ways only
# (calc/internal/portable.h), as a compiler without 128-bit integers or
# overflow builtins would. Warnings are
# errors in both.
#
#   scripts/portable.sh       ./dev.sh portable is the same (JOBS=N: N compilers at once)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}

echo "==> libc++: configuring, building and testing the core (preset libcxx)"
cmake --preset libcxx >/dev/null
cmake --build --preset libcxx --parallel "$jobs"
ctest --preset libcxx

echo "==> Windows: compiling the core with mingw-w64 (preset mingw-calc)"
cmake --preset mingw-calc >/dev/null
cmake --build --preset mingw-calc --parallel "$jobs"
echo "==> The core builds with libc++ and for Windows"
