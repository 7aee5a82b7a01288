#!/usr/bin/env bash
# The payment schedule's paired ratios to their floors, each measured in RUNS
# fresh processes (default 9), one after another, each pinned to another CPU,
# and printed as the median of the runs with the lowest and the highest: the
# figures docs/benchmarks.md quotes. One process gives a ratio steady to a
# per cent, but the same build has given 1.07 in one process and 1.78 in the
# next on a shared machine: a figure from one run is not one others reproduce.
#
#   scripts/schedule_bench.sh [RUNS]     NO_BUILD=1 uses the build as it is
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-9}
binary=build/default/bench/schedule_benchmark
if [ -z "${NO_BUILD:-}" ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --parallel "$(nproc)" --target schedule_benchmark >/dev/null
fi

cache=build/default/CMakeCache.txt
echo "Machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p'); load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Build: $(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$cache") with $(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$cache")"

results=$(mktemp)
trap 'rm -f "$results"' EXIT
cpus=$(nproc)
for ((run = 1; run <= runs; run++)); do
  cpu=$(( (run * 7) % cpus ))
  taskset -c "$cpu" "$binary" --benchmark_filter='RatioTo' --benchmark_min_time=0.2 2>/dev/null |
    awk -v run="$run" '/^BM_.*ratio=/ { for (i = 1; i <= NF; i++) if ($i ~ /^ratio=/) print $1, substr($i, 7) }' \
      >>"$results"
  echo "run $run of $runs on CPU $cpu: $(awk 'END { print NR }' "$results") ratios so far"
done

echo
echo "Paired ratios, median of $runs fresh processes (lowest-highest), target <= 1.50:"
sort -k1,1 -k2,2g "$results" | awk '
  function report() {
    if (name == "") return
    median = (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    printf "  %-36s %.2f (%.2f-%.2f) %s\n", name, median, v[1], v[n], median <= 1.5 ? "met" : "missed"
  }
  $1 != name { report(); name = $1; n = 0 }
  { v[++n] = $2 }
  END { report() }'
