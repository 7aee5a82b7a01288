#!/usr/bin/env bash
# Builds the .deb with CPack from the build tree into OUT_DIR, which it empties
# first, so that the checks after it read the one package it holds.
#
#   make_deb.sh CPACK CPACK_CONFIG OUT_DIR
set -euo pipefail
cpack=$1
config=$2
out=$3

rm -rf "$out"
mkdir -p "$out"
"$cpack" --config "$config" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log" >&2; echo "FAIL: cpack failed" >&2; exit 1; }
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] ||
  { echo "FAIL: cpack made ${#debs[@]} packages, not one" >&2; exit 1; }
echo "made ${debs[0]}"
