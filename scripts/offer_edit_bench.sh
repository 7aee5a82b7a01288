#!/usr/bin/env bash
# The comparison of offers from an edit to its frame, three 30-year offers,
# against the same window painted again, on a private Xvfb.
#
#   scripts/offer_edit_bench.sh [ROUNDS [WARMUPS]]    defaults 200 and 10
#
# NO_BUILD=1 measures what is already built.
set -euo pipefail
cd "$(dirname "$0")/.."
exec scripts/xvfb_bench.sh "offer edits" offer_edit_bench bench/offer_edit/offer_edit_bench "${1:-200}" "${2:-10}"
