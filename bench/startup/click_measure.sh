#!/usr/bin/env bash
# Runs the click probe on a program and on the floor, interleaved, each run a
# fresh start, and prints the medians of the first click and of the later
# clicks, and the ratios program ÷ floor. Needs DISPLAY; the figures are only
# as steady as the machine is quiet.
#
#   click_measure.sh RUNS LATER WARMUPS PROBE PROGRAM FLOOR RAW_OUT
set -euo pipefail
[ $# -eq 7 ] || { echo "usage: click_measure.sh RUNS LATER WARMUPS PROBE PROGRAM FLOOR RAW_OUT" >&2; exit 2; }
runs=$1 later=$2 warmups=$3 probe=$4 program=$5 floor=$6 raw=$7

source "$(dirname "$0")/interleaved_runs.sh"

measure() {  # measure LABEL EXECUTABLE: one fresh start, its line appended to $raw
  local line
  if ! line=$("${run_env[@]}" "$probe" --later="$later" "$2"); then
    echo "click_bench: the probe failed on $2 (see above)" >&2
    exit 1
  fi
  echo "$1 $line" >>"$raw"
}

interleave "$runs" "$warmups" "$program" "$floor"

awk -v runs="$runs" -v later="$later" -v warmups="$warmups" \
  -v fp="$(stat program first_click_ms 0.5)" -v ff="$(stat floor first_click_ms 0.5)" \
  -v fp25="$(stat program first_click_ms 0.25)" -v fp75="$(stat program first_click_ms 0.75)" \
  -v ff25="$(stat floor first_click_ms 0.25)" -v ff75="$(stat floor first_click_ms 0.75)" \
  -v lp="$(stat program later_click_ms 0.5)" -v lf="$(stat floor later_click_ms 0.5)" \
  -v lp25="$(stat program later_click_ms 0.25)" -v lp75="$(stat program later_click_ms 0.75)" \
  -v lf25="$(stat floor later_click_ms 0.25)" -v lf75="$(stat floor later_click_ms 0.75)" \
  -v program="$(basename "$program")" -v floor="$(basename "$floor")" 'BEGIN {
  printf "Clicks, from the press to the result drawn: medians of %d fresh starts each", runs
  printf " (after %d warm-up starts each), %d later clicks in each start\n", warmups, later
  printf "%-20s %15s %17s %15s %17s\n", "", "first click ms", "first IQR ms", "later click ms",
    "later IQR ms"
  printf "%-20s %15.2f %7.2f - %7.2f %15.2f %7.2f - %7.2f\n",
    program, fp, fp25, fp75, lp, lp25, lp75
  printf "%-20s %15.2f %7.2f - %7.2f %15.2f %7.2f - %7.2f\n",
    floor " (floor)", ff, ff25, ff75, lf, lf25, lf75
  printf "%-20s %15.3f %17s %15.3f\n", "ratio", fp / ff, "", lp / lf
  printf "target: first click ratio <= 1.50: %s; later clicks ratio <= 1.30: %s\n",
    (fp / ff <= 1.50) ? "met" : "missed", (lp / lf <= 1.30) ? "met" : "missed"
}'
echo "machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p')"
echo "each run's figures: $raw"
