#!/usr/bin/env bash
# The leak check: the window's tests (offscreen) and the real program (on Xvfb
# with the xcb platform, closed as a user closes it), built with AddressSanitizer
# so that LeakSanitizer looks at each exit. Leaks that tests/lsan.supp explains
# are counted and shown; any other leak fails the check.
#
#   scripts/leaks.sh        ./dev.sh leaks is the same
#
# It builds in the sanitizer suite's directory, build/sanitize, so after
# `./dev.sh sanitize` nothing is rebuilt; LEAKS_BUILD_DIR=DIR builds elsewhere.
# Each run's output is kept in DIR/leaks/NAME.log.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${LEAKS_BUILD_DIR:-build/sanitize}
echo "==> Configuring (cmake --preset sanitize -B $build)"
cmake --preset sanitize -B "$build"
echo "==> Building what the leak check runs"
cmake --build "$build" --parallel "$(nproc)" \
  --target main_window_tests schedule_window_tests schedule_plan_tests offer_comparison_window_tests \
  afford_window_tests window_stress_tests payment_label_tests font_scale_tests veltrane screen_grab close_window

for binary in "$build/tests/window/main_window_tests" "$build/tests/schedule/schedule_window_tests" \
  "$build/tests/window/window_stress_tests" "$build/app/veltrane"; do
  nm "$binary" | grep -c __lsan_do_leak_check >/dev/null ||
    { echo "FAIL: $binary is not built with LeakSanitizer"; exit 1; }
done

logs=$build/leaks
rm -rf "$logs"
mkdir -p "$logs"
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=1"

names=()
pids=()
start() {  # start NAME COMMAND...: runs it in the background, its output to NAME.log
  local name=$1
  shift
  "$@" >"$logs/$name.log" 2>&1 &
  names+=("$name")
  pids+=($!)
}
start main_window env QT_QPA_PLATFORM=offscreen "$build/tests/window/main_window_tests"
start schedule_window env QT_QPA_PLATFORM=offscreen "$build/tests/schedule/schedule_window_tests"
start schedule_plan env QT_QPA_PLATFORM=offscreen "$build/tests/schedule/schedule_plan_tests"
start offer_comparison_window env QT_QPA_PLATFORM=offscreen "$build/tests/schedule/offer_comparison_window_tests"
start afford_window env QT_QPA_PLATFORM=offscreen "$build/tests/schedule/afford_window_tests"
start payment_label env QT_QPA_PLATFORM=offscreen "$build/tests/window/payment_label_tests"
start font_scale env QT_QPA_PLATFORM=offscreen QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI=144 \
  "$build/tests/window/font_scale_tests"
for locale in en_US ar_EG; do
  start "window_stress.$locale" env QT_QPA_PLATFORM=offscreen \
    "$build/tests/window/window_stress_tests" "randomEntriesNeverBringTheWindowDown:$locale"
done
start program bash tests/program/drive_program.sh "$build/app/veltrane" \
  "$build/tests/program/screen_grab" "$logs/program.png" 1 "$build/tests/program/close_window"

# LeakSanitizer ends its report with "SUMMARY: ... N byte(s) leaked in M
# allocation(s)." and, with print_suppressions, lists "COUNT BYTES TEMPLATE"
# for each suppression that matched.
unsuppressed() { sed -n 's/^SUMMARY: .* \([0-9]*\) byte(s) leaked in \([0-9]*\) allocation(s).*/\2 \1/p' "$1" | tail -n 1; }
suppressed() {
  awk '/^Suppressions used:/ { on = 1; next } on && /^-+$/ { on = 0 }
       on && $1 ~ /^[0-9]+$/ { n += $1; b += $2 } END { print n + 0, b + 0 }' "$1"
}

# While they run, a line every 10 s names those still running.
echo "==> Running ${#names[@]} checks under LeakSanitizer: ${names[*]}"
elapsed=0
while [ -n "$(jobs -rp)" ]; do
  sleep 1
  elapsed=$((elapsed + 1))
  if [ $((elapsed % 10)) -eq 0 ]; then
    running=()
    live=" $(jobs -rp | tr '\n' ' ') "
    for i in "${!names[@]}"; do
      [[ $live == *" ${pids[$i]} "* ]] && running+=("${names[$i]}")
    done
    echo "leak check, ${elapsed} s: still running ${running[*]:-nothing}"
  fi
done

failed=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  log="$logs/$name.log"
  status=0
  wait "${pids[$i]}" || status=$?
  read -r leaks leaked_bytes <<<"$(unsuppressed "$log")"
  read -r hidden hidden_bytes <<<"$(suppressed "$log")"
  line="$name: ${leaks:-0} leaks (${leaked_bytes:-0} bytes), $hidden suppressed ($hidden_bytes bytes)"
  if [ "$status" -ne 0 ] || [ "${leaks:-0}" -ne 0 ]; then
    failed=1
    echo "FAIL $line, exit status $status (log: $log)"
    grep -v '^QWARN' "$log" | tail -n 60
  else
    echo "ok   $line"
  fi
done
exit "$failed"
