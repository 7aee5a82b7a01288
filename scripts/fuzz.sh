#!/usr/bin/env bash
# Builds the libFuzzer targets (preset `fuzz`: clang, ASan, UBSan) and runs
# each for the given number of seconds, all at once; fails on any finding.
#
#   scripts/fuzz.sh [SECONDS]     default 30; ./dev.sh fuzz [SECONDS] is the same
#
# Each target starts from its seed corpus in fuzz/corpus/<target>/ and keeps
# what it learns in build/fuzz/corpus/<target>/ (outside the repo). A finding
# is written to build/fuzz/findings/<target>-crash-* (or -timeout-, -oom-);
# replay it with build/fuzz/fuzz/<target> FILE, and keep it as a test case.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
targets=(parse_currency_fuzzer parse_double_fuzzer parse_single_fuzzer monthly_payment_fuzzer
         schedule_fuzzer offer_fuzzer differential_reader_fuzzer solve_fuzzer read_date_fuzzer
         home_costs_fuzzer catalogue_fuzzer frequency_fuzzer)

echo "==> Configuring (cmake --preset fuzz)"
cmake --preset fuzz
echo "==> Building (cmake --build --preset fuzz)"
cmake --build --preset fuzz --parallel "$(nproc)"

out=build/fuzz
mkdir -p "$out/findings" "$out/logs"
echo "==> Fuzzing ${#targets[@]} targets for ${seconds} s each, side by side"
pids=()
for target in "${targets[@]}"; do
  mkdir -p "$out/corpus/$target"
  "$out/fuzz/$target" "$out/corpus/$target" "fuzz/corpus/$target" \
    -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$out/findings/$target-" >"$out/logs/$target.log" 2>&1 &
  pids+=($!)
done

# While they run, a line every 10 s says how many inputs each has tried
# (libFuzzer's status lines start with "#COUNT").
elapsed=0
while [ -n "$(jobs -rp)" ]; do
  sleep 1
  elapsed=$((elapsed + 1))
  if [ $((elapsed % 10)) -eq 0 ]; then
    line="fuzzing, ${elapsed} s of ${seconds} s:"
    for target in "${targets[@]}"; do
      runs=$(grep -ao '^#[0-9]*' "$out/logs/$target.log" | tail -n 1)
      line+=" $target ${runs:-#0}"
    done
    echo "$line"
  fi
done

failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "$target: no finding in ${seconds}s ($(grep -o 'Done [0-9]* runs' "$out/logs/$target.log" || echo 'no count'))"
  else
    failed=1
    echo "$target: FINDING (log: $out/logs/$target.log)"
    grep -v '^#' "$out/logs/$target.log" | tail -40
  fi
done
exit "$failed"
