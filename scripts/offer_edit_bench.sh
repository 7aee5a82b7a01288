#!/usr/bin/env bash
# The comparison of offers from an edit to its frame, three 30-year offers:
# builds the default preset's benchmark and runs it on a private Xvfb with
# Qt's xcb platform.
#
#   scripts/offer_edit_bench.sh [ROUNDS [WARMUPS]]    defaults 200 and 10
#
# NO_BUILD=1 measures what is already built.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-200}
warmups=${2:-10}
if [ "${NO_BUILD:-}" != 1 ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --parallel "$(nproc)" --target offer_edit_bench
fi
runtime_dir=$(mktemp -d)
trap 'rm -rf "$runtime_dir"' EXIT
chmod 700 "$runtime_dir"
scripts/with_progress.sh "offer edits" bench/startup/with_xvfb.sh env -u LC_ALL -u LC_NUMERIC -u LC_MONETARY -u LANGUAGE \
  QT_QPA_PLATFORM=xcb LANG=en_US.UTF-8 XDG_RUNTIME_DIR="$runtime_dir" \
  build/default/bench/offer_edit/offer_edit_bench "$rounds" "$warmups"
echo "machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p'), load $(cut -d' ' -f1-3 /proc/loadavg)"
