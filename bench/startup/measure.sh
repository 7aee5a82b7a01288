#!/usr/bin/env bash
# Runs the start-up probe on a program and on the floor, interleaved, and
# prints the medians and the ratios program ÷ floor. Needs DISPLAY; the
# figures are only as steady as the machine is quiet. CPU ms (the program's
# CPU time until its first paint) is the steadiest figure on a busy machine;
# wait ms (time ready to run but without a CPU) shows how busy it was.
#
#   measure.sh RUNS WARMUPS PROBE PROGRAM FLOOR RAW_OUT
set -euo pipefail
[ $# -eq 6 ] || { echo "usage: measure.sh RUNS WARMUPS PROBE PROGRAM FLOOR RAW_OUT" >&2; exit 2; }
runs=$1 warmups=$2 probe=$3 program=$4 floor=$5 raw=$6

source "$(dirname "$0")/interleaved_runs.sh"

measure() {  # measure LABEL EXECUTABLE: one run, its line appended to $raw
  local line
  if ! line=$("${run_env[@]}" "$probe" "$2"); then
    echo "startup_bench: the probe failed on $2 (see above)" >&2
    exit 1
  fi
  echo "$1 $line" >>"$raw"
}

interleave "$runs" "$warmups" "$program" "$floor"

map_program=$(stat program map_ms 0.5)
map_floor=$(stat floor map_ms 0.5)
paint_program=$(stat program paint_ms 0.5)
paint_floor=$(stat floor paint_ms 0.5)
rss_program=$(stat program peak_rss_kib 0.5)
rss_floor=$(stat floor peak_rss_kib 0.5)
cpu_program=$(stat program cpu_ms 0.5)
cpu_floor=$(stat floor cpu_ms 0.5)
wait_program=$(stat program wait_ms 0.5)
wait_floor=$(stat floor wait_ms 0.5)

awk -v runs="$runs" -v warmups="$warmups" \
  -v mp="$map_program" -v mf="$map_floor" -v pp="$paint_program" -v pf="$paint_floor" \
  -v rp="$rss_program" -v rf="$rss_floor" -v cp="$cpu_program" -v cf="$cpu_floor" \
  -v wp="$wait_program" -v wf="$wait_floor" \
  -v pp25="$(stat program paint_ms 0.25)" -v pp75="$(stat program paint_ms 0.75)" \
  -v pf25="$(stat floor paint_ms 0.25)" -v pf75="$(stat floor paint_ms 0.75)" \
  -v program="$(basename "$program")" -v floor="$(basename "$floor")" 'BEGIN {
  printf "Start-up, medians of %d runs each (after %d warm-up runs each)\n", runs, warmups
  printf "%-20s %8s %9s %15s %13s %8s %8s\n", "", "map ms", "paint ms", "paint IQR ms",
    "peak RSS MiB", "CPU ms", "wait ms"
  printf "%-20s %8.1f %9.1f %6.1f - %6.1f %13.1f %8.1f %8.1f\n",
    program, mp, pp, pp25, pp75, rp / 1024, cp, wp
  printf "%-20s %8.1f %9.1f %6.1f - %6.1f %13.1f %8.1f %8.1f\n",
    floor " (floor)", mf, pf, pf25, pf75, rf / 1024, cf, wf
  printf "%-20s %8.3f %9.3f %15s %13.3f %8.3f\n", "ratio", mp / mf, pp / pf, "", rp / rf, cp / cf
  printf "target: paint ratio <= 1.05: %s; peak memory ratio <= 1.03: %s\n",
    (pp / pf <= 1.05) ? "met" : "missed", (rp / rf <= 1.03) ? "met" : "missed"
}'
echo "machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p')"
echo "each run's figures: $raw"
