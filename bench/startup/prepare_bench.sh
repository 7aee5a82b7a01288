# Sourced by scripts/startup_bench.sh and scripts/click_bench.sh after
# `set -euo pipefail`, with $name set to the benchmark's name for messages:
#   check_counts COUNT...       each a whole number up to 10000, or exit 2
#   build_for_bench TARGET...   builds them in $build_dir: the default preset's
#                               build/default, or BUILD_DIR; nothing with NO_BUILD=1
#   check_built EXECUTABLE...   each one built, or exit 1

build_dir=${BUILD_DIR:-build/default}

check_counts() {
  local count
  for count in "$@"; do
    [[ "$count" =~ ^[0-9]+$ ]] && [ "$count" -le 10000 ] ||
      { echo "$name: counts are whole numbers up to 10000, not \"$count\"" >&2; exit 2; }
  done
}

build_for_bench() {
  [ "${NO_BUILD:-}" != 1 ] || return 0
  if [ -z "${BUILD_DIR:-}" ]; then
    cmake --preset default >/dev/null
    cmake --build --preset default --parallel "$(nproc)" --target "$@"
  else
    cmake --preset default -B "$build_dir" >/dev/null
    cmake --build "$build_dir" --parallel "$(nproc)" --target "$@"
  fi
}

check_built() {
  local executable
  for executable in "$@"; do
    [ -x "$executable" ] || { echo "$name: $executable is not built" >&2; exit 1; }
  done
}
