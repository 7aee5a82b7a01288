# Sourced by the benchmarks that run a probe on the program and on its floor,
# after `set -euo pipefail` and with $raw (the file of each run's line) set:
#   run_env                              the pinned environment both run in
#   interleave RUNS WARMUPS PROGRAM FLOOR
#                                        calls the caller's `measure LABEL EXECUTABLE`:
#                                        warm-ups first, then the two in alternating order,
#                                        saying how far it is in $PROGRESS_FILE where that
#                                        is set (scripts/with_progress.sh shows it)
#   stat LABEL KEY Q                     the Q-quantile (0..1) of KEY=VALUE in LABEL's
#                                        lines of $raw; a VALUE may list several, with commas

# The same environment for both: the X platform, one locale, and a private
# runtime directory so that Qt has nothing to complain about.
runtime_dir=$(mktemp -d)
trap 'rm -rf "$runtime_dir"' EXIT
chmod 700 "$runtime_dir"
run_env=(env -u LC_ALL -u LC_NUMERIC -u LC_MONETARY -u LANGUAGE
  QT_QPA_PLATFORM=xcb LANG=en_US.UTF-8 XDG_RUNTIME_DIR="$runtime_dir")

progress() { if [ -n "${PROGRESS_FILE:-}" ]; then echo "$*" >"$PROGRESS_FILE"; fi; }

interleave() {
  local runs=$1 warmups=$2 program=$3 floor=$4 i
  : >"$raw"
  for ((i = 0; i < warmups; i++)); do
    progress "warm-up $((i + 1)) of $warmups"
    measure warmup "$program"
    measure warmup "$floor"
  done
  # Alternating order, so that a drift in the machine's load falls on both alike.
  for ((i = 0; i < runs; i++)); do
    progress "run $((i + 1)) of $runs"
    if ((i % 2 == 0)); then
      measure program "$program"
      measure floor "$floor"
    else
      measure floor "$floor"
      measure program "$program"
    fi
  done
}

field() {  # field LABEL KEY: the values of KEY in LABEL's runs, one a line, sorted
  awk -v label="$1" -v key="$2" '$1 == label {
      for (i = 2; i <= NF; i++) {
        split($i, kv, "=")
        if (kv[1] == key) { n = split(kv[2], values, ","); for (j = 1; j <= n; j++) print values[j] }
      } }' "$raw" | sort -g
}
quantile() {  # quantile Q: the Q-quantile of sorted numbers on stdin, interpolated
  awk -v q="$1" '{ v[NR] = $1 } END {
      if (NR == 0) exit 1
      p = 1 + (NR - 1) * q; lo = int(p); f = p - lo
      print (lo < NR) ? v[lo] + f * (v[lo + 1] - v[lo]) : v[NR] }'
}
stat() { field "$1" "$2" | quantile "$3"; }
