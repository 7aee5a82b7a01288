#!/usr/bin/env bash
# Builds the default preset and runs the benchmarks. The core: medians over
# repeated runs, in random order, and the cost of ComputeMonthlyPayment as a
# ratio to its floor (bare arithmetic plus one cached ICU money formatting).
#
#   scripts/bench.sh [REPETITIONS]     default 20; ./dev.sh bench is the same
#
# Two ratios are printed: one of the medians, and BM_RatioToFloor's counter,
# measured in back-to-back pairs and so steadier on a busy machine. The target
# is at most 1.5; docs/benchmarks.md quotes the figures. Nothing here fails
# on a time. Then the command line as whole processes (COMMAND_LINE_RUNS
# pairs, default 200), the start-up and the click benchmarks of the window
# (STARTUP_RUNS and CLICK_RUNS fresh starts each, default 30) and the
# schedule's opening (SCHEDULE_OPEN_ROUNDS first openings, default 20, then
# SCHEDULE_OPEN_LATER later ones, default 100), then saving the schedule as
# PDF (PDF_SAVE_ROUNDS saves, default 5). Each benchmark
# prints a line at least every 10 s while it runs, and each target line says
# whether the target was met or missed.
set -euo pipefail
cd "$(dirname "$0")/.."

repetitions=${1:-20}

cmake --preset default >/dev/null
cmake --build --preset default --parallel "$(nproc)" --target core_benchmark schedule_benchmark \
  offer_benchmark veltrane command_line_floor command_line_floor_with_qt_core paired_runs

echo "Machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p')"
# Medians over the repetitions, in random order, with a progress line at
# least every 10 s; the mean, deviation and variation lines left out.
google_benchmark() {
  scripts/with_progress.sh "$2" "build/default/bench/$1" \
    --benchmark_repetitions="$repetitions" \
    --benchmark_enable_random_interleaving=true \
    --benchmark_min_time=0.05 \
    --benchmark_report_aggregates_only=true 2>&1 |
    grep --line-buffered -v -E '_(mean|stddev|cv) '
}

google_benchmark core_benchmark "core benchmarks"
# The payment schedule, its plans and its CSV, against their floors: the
# medians, then the paired ratios in fresh processes on several CPUs.
google_benchmark schedule_benchmark "schedule benchmarks"
NO_BUILD=1 scripts/schedule_bench.sh "${SCHEDULE_RUNS:-9}"
# An offer's rate and what the offer adds, against the schedule it is computed from.
google_benchmark offer_benchmark "offer benchmarks"

# The command line: the payment and the CSV against a program that prints the same on ICU alone.
NO_BUILD=1 scripts/command_line_bench.sh "${COMMAND_LINE_RUNS:-200}"

# Start-up: the real program against a bare Qt window with the same controls.
scripts/startup_bench.sh "${STARTUP_RUNS:-30}"

# Clicks: the first and the later clicks of the button, against the same window.
scripts/click_bench.sh "${CLICK_RUNS:-30}"

# From Ctrl+D to the payment schedule's first frame, against a bare table-and-chart window
# and a QStandardItemModel table.
NO_BUILD=${NO_BUILD:-} scripts/schedule_open_bench.sh "${SCHEDULE_OPEN_ROUNDS:-20}" 2 \
  "${SCHEDULE_OPEN_LATER:-100}"

# From an edit in the comparison of offers to its frame, three 30-year offers.
NO_BUILD=${NO_BUILD:-} scripts/offer_edit_bench.sh "${OFFER_EDIT_ROUNDS:-200}"

# From an edit in What Can I Afford to its frame, the amount solved over 30 years.
NO_BUILD=${NO_BUILD:-} scripts/afford_edit_bench.sh "${AFFORD_EDIT_ROUNDS:-200}"

# From an edit to the schedule's plan to its frame, 360 payments with an extra every month.
NO_BUILD=${NO_BUILD:-} scripts/plan_edit_bench.sh "${PLAN_EDIT_ROUNDS:-200}"

# Saving the schedule as PDF, 360 and 12,000 payments.
NO_BUILD=${NO_BUILD:-} scripts/pdf_save_bench.sh "${PDF_SAVE_ROUNDS:-5}"
