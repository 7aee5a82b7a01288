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
name=startup_bench
source bench/startup/prepare_bench.sh
check_counts "$runs" "$warmups"
[ "$runs" -ge 1 ] || { echo "startup_bench: at least one run" >&2; exit 2; }

build_for_bench veltrane bare_window startup_probe

probe=${STARTUP_PROBE:-$build_dir/bench/startup/startup_probe}
program=${STARTUP_PROGRAM:-$build_dir/app/veltrane}
floor=${STARTUP_FLOOR:-$build_dir/bench/startup/bare_window}
check_built "$probe" "$program" "$floor"

echo "probe: $probe; program: $program; floor: $floor"
exec scripts/with_progress.sh start-up \
  bench/startup/with_xvfb.sh bench/startup/measure.sh "$runs" "$warmups" \
  "$probe" "$program" "$floor" "$build_dir/startup_bench_runs.txt"
