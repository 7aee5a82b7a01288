#!/usr/bin/env bash
# The schedule window from an edit to its plan to its frame, 100000 at 6 %
# over 30 years with an extra every month, against the same window painted
# again, on a private Xvfb.
#
#   scripts/plan_edit_bench.sh [ROUNDS [WARMUPS]]    defaults 200 and 10
#
# NO_BUILD=1 measures what is already built.
set -euo pipefail
cd "$(dirname "$0")/.."
exec scripts/xvfb_bench.sh "plan edits" plan_edit_bench bench/plan_edit/plan_edit_bench "${1:-200}" "${2:-10}"
