#!/usr/bin/env bash
# The click benchmark: builds Veltrane, the bare Qt window that is its floor,
# and the click probe (default preset), then, on a private Xvfb, starts each
# RUNS times, interleaved. In each start the probe types the sample into the
# entries and clicks the button (the first click), then changes the amount
# and clicks again LATER times; each click is timed from the mouse button's
# press to the first drawing on the result's box. Prints the medians and the
# ratios Veltrane ÷ floor.
#
#   scripts/click_bench.sh [RUNS] [LATER]   RUNS defaults to 30, after 3 warm-up
#                                           starts; LATER to 10 clicks a start
#
# Environment, all optional:
#   BUILD_DIR      build there instead of the preset's build/default
#   NO_BUILD=1     measure what is already built
#   CLICK_PROGRAM  measure this executable instead of Veltrane (to check the
#                  method, give a second copy of the floor: the ratios must be ~1)
#   CLICK_FLOOR    and this one instead of the bare window
#   CLICK_PROBE    the probe to use
#   CLICK_WARMUPS  warm-up starts of each before measuring (3)
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-30}
later=${2:-10}
warmups=${CLICK_WARMUPS:-3}
name=click_bench
source bench/startup/prepare_bench.sh
check_counts "$runs" "$later" "$warmups"
[ "$runs" -ge 1 ] && [ "$later" -ge 1 ] ||
  { echo "click_bench: at least one start and one later click" >&2; exit 2; }

build_for_bench veltrane bare_window click_probe

probe=${CLICK_PROBE:-$build_dir/bench/startup/click_probe}
program=${CLICK_PROGRAM:-$build_dir/app/veltrane}
floor=${CLICK_FLOOR:-$build_dir/bench/startup/bare_window}
check_built "$probe" "$program" "$floor"

echo "probe: $probe; program: $program; floor: $floor"
exec scripts/with_progress.sh clicks \
  bench/startup/with_xvfb.sh bench/startup/click_measure.sh "$runs" "$later" "$warmups" \
  "$probe" "$program" "$floor" "$build_dir/click_bench_runs.txt"
