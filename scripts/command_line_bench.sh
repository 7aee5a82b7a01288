#!/usr/bin/env bash
# The command line as whole processes, each against its floor in pairs of
# runs, interleaved: `veltrane --amount 100000 --rate 6 --years 30` against a
# program on ICU alone that prints the same money text, and `--csv` of 360
# and 12,000 payments against one that prints the same CSV
# (bench/command_line/command_line_floor). Then, without a target, the same
# floor linked to Qt Core against itself: what mapping Qt Core alone costs, and
# what the program, which links no Qt, no longer pays.
# Builds the default preset first.
#
#   scripts/command_line_bench.sh [RUNS [WARMUPS]]    defaults 200 and 10 of each
#
# NO_BUILD=1 measures what is already built. Targets: the payment's paired ratio
# at most 1.3, each CSV's at most 1.5.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200}
warmups=${2:-10}
if [ "${NO_BUILD:-}" != 1 ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --parallel "$(nproc)" --target veltrane command_line_floor \
    command_line_floor_with_qt_core paired_runs
fi
build=build/default
pinned=(env -u LC_ALL -u LC_NUMERIC -u LC_MONETARY -u LANGUAGE LANG=en_US.UTF-8)
compare() {  # compare TARGET NAME ARG...: veltrane and the floor, each given ARG...
  scripts/with_progress.sh "command line" "${pinned[@]}" "$build/bench/command_line/paired_runs" \
    --runs="$runs" --warmups="$warmups" --target="$1" --name="$2" "$build/app/veltrane" "${@:3}" \
    --versus "$build/bench/command_line/command_line_floor" "${@:3}"
}
compare 1.3 "payment" --amount 100000 --rate 6 --years 30
compare 1.5 "CSV, 360 payments" --amount 100000 --rate 6 --years 30 --csv
compare 1.5 "CSV, 12,000 payments" --amount 100000 --rate 6 --years 1000 --csv
# What mapping Qt Core alone costs: the floor linked to it, against the floor.
for mode in "payment" "CSV, 360 payments"; do
  args=(--amount 100000 --rate 6 --years 30)
  [ "$mode" = payment ] || args+=(--csv)
  scripts/with_progress.sh "command line" "${pinned[@]}" "$build/bench/command_line/paired_runs" \
    --runs="$runs" --warmups="$warmups" --target=0 --name="$mode, the floor with Qt Core mapped" \
    "$build/bench/command_line/command_line_floor_with_qt_core" "${args[@]}" \
    --versus "$build/bench/command_line/command_line_floor" "${args[@]}"
done
echo "machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p'); load: $(cut -d' ' -f1-3 /proc/loadavg)"
