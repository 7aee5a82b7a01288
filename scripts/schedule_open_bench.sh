#!/usr/bin/env bash
# From Ctrl+D to the payment schedule window's first frame, for 360 and
# 12,000 payments, against a bare window with an empty table view and an
# empty chart view: builds the default preset's benchmark and runs it on a
# private Xvfb with Qt's xcb platform, in one process, interleaved.
#
#   scripts/schedule_open_bench.sh [ROUNDS [WARMUPS]]    defaults 100 and 5
#
# NO_BUILD=1 measures what is already built.
set -euo pipefail
cd "$(dirname "$0")/.."
exec scripts/xvfb_bench.sh "schedule opening" schedule_open_bench bench/schedule_open/schedule_open_bench \
  "${1:-100}" "${2:-5}"
