#!/usr/bin/env bash
# "What Can I Afford" from an edit to its frame, the amount solved over 30
# years, against the same window painted again, on a private Xvfb.
#
#   scripts/afford_edit_bench.sh [ROUNDS [WARMUPS]]    defaults 200 and 10
#
# NO_BUILD=1 measures what is already built.
set -euo pipefail
cd "$(dirname "$0")/.."
exec scripts/xvfb_bench.sh "afford edits" afford_edit_bench bench/afford_edit/afford_edit_bench "${1:-200}" "${2:-10}"
