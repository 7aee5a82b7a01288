#!/usr/bin/env bash
# The start-up benchmark: builds Veltrane, the bare Qt window that is its
# floor, and the start-up probe (default preset), then, on a private Xvfb,
# starts each RUNS times, interleaved, and prints the medians of the time from
# exec to the window's map and to its first paint, of the peak resident
# memory one idle second after that, and the ratios Veltrane ÷ floor.
#
#   scripts/startup_bench.sh [RUNS]      RUNS defaults to 30, after 3 warm-up runs
#
# Environment, all optional:
#   BUILD_DIR        build there instead of the preset's build/default
#   NO_BUILD=1       measure what is already built
#   STARTUP_PROGRAM  measure this executable instead of Veltrane (to check the
#                    method, give a second copy of the floor: the ratios must be ~1)
#   STARTUP_FLOOR    and this one instead of the bare window
#   STARTUP_PROBE    the probe to use
#   STARTUP_WARMUPS  warm-up runs of each before measuring (3)
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-30}
warmups=${STARTUP_WARMUPS:-3}
for count in "$runs" "$warmups"; do
  [[ "$count" =~ ^[0-9]+$ ]] && [ "$count" -le 10000 ] ||
    { echo "startup_bench: run counts are whole numbers up to 10000, not \"$count\"" >&2; exit 2; }
done
[ "$runs" -ge 1 ] || { echo "startup_bench: at least one run" >&2; exit 2; }

build_dir=${BUILD_DIR:-build/default}
if [ "${NO_BUILD:-}" != 1 ]; then
  if [ -z "${BUILD_DIR:-}" ]; then
    cmake --preset default >/dev/null
    cmake --build --preset default --parallel "$(nproc)" --target veltrane bare_window startup_probe
  else
    cmake --preset default -B "$build_dir" >/dev/null
    cmake --build "$build_dir" --parallel "$(nproc)" --target veltrane bare_window startup_probe
  fi
fi

probe=${STARTUP_PROBE:-$build_dir/bench/startup/startup_probe}
program=${STARTUP_PROGRAM:-$build_dir/app/veltrane}
floor=${STARTUP_FLOOR:-$build_dir/bench/startup/bare_window}
for executable in "$probe" "$program" "$floor"; do
  [ -x "$executable" ] || { echo "startup_bench: $executable is not built" >&2; exit 1; }
done

echo "probe: $probe; program: $program; floor: $floor"
exec bench/startup/with_xvfb.sh bench/startup/measure.sh "$runs" "$warmups" \
  "$probe" "$program" "$floor" "$build_dir/startup_bench_runs.txt"
