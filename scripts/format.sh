#!/usr/bin/env bash
# Lays out the C++ sources as .clang-format says, with Debian's clang-format.
#
#   scripts/format.sh            formats every tracked .cpp and .h file in place
#   scripts/format.sh --check    changes nothing: shows what would change, lists
#                                the files, and fails if there is any
#
# ./dev.sh format [--check] is the same.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-}
case "$mode" in
  "" | --check) ;;
  *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac
command -v clang-format >/dev/null ||
  { echo "format: clang-format is missing (Debian's clang-format package)" >&2; exit 1; }

mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [ -z "$mode" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 16 -P "$(nproc)" clang-format -i --style=file
  echo "format: laid out ${#files[@]} files ($(clang-format --version))"
  exit 0
fi

# Each file against its formatted self, side by side; a file's diff is
# written whole, so that the output reads file by file.
diffs=$(mktemp)
trap 'rm -f "$diffs"' EXIT
printf '%s\0' "${files[@]}" |
  xargs -0 -P "$(nproc)" -I{} sh -c 'out=$(clang-format --style=file "$1" | diff -u --label "a/$1" --label "b/$1" "$1" -) || printf "%s\n" "$out"' sh {} >"$diffs"
if [ ! -s "$diffs" ]; then
  echo "format: all ${#files[@]} files are laid out as .clang-format says"
  exit 0
fi
cat "$diffs"
mapfile -t unformatted < <(sed -n 's|^+++ b/||p' "$diffs" | sort)
changed=$(grep -c '^-[^-]\|^-$' "$diffs" || true)
echo "format: ${#unformatted[@]} of ${#files[@]} files are not laid out as .clang-format says" \
  "($changed lines would change); scripts/format.sh lays them out:"
printf '  %s\n' "${unformatted[@]}"
exit 1
