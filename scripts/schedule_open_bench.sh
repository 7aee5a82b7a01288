#!/usr/bin/env bash
# From Ctrl+D to the payment schedule window's first frame, for 360 and
# 12,000 payments: builds the default preset's benchmark and runs it on a
# private Xvfb with Qt's xcb platform. First the first opening, libraries
# loaded included, in fresh starts of the program against a bare window with
# an empty table view and an empty chart view and against the same window
# with its table over a QStandardItemModel; then later openings in one
# process against the bare window, interleaved.
#
#   scripts/schedule_open_bench.sh [ROUNDS [WARMUPS [LATER_ROUNDS]]]    defaults 20, 2 and 100
#
# NO_BUILD=1 measures what is already built.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-20}
warmups=${2:-2}
later=${3:-100}
scripts/xvfb_bench.sh "schedule opening" schedule_open_bench bench/schedule_open_bench \
  "$rounds" "$warmups"
NO_BUILD=1 scripts/xvfb_bench.sh "schedule opening" schedule_open_bench bench/schedule_open_bench \
  --later "$later" 5
