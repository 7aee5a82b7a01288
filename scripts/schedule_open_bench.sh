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
if [ "${NO_BUILD:-}" != 1 ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --parallel "$(nproc)" --target schedule_open_bench
fi
runtime_dir=$(mktemp -d)
trap 'rm -rf "$runtime_dir"' EXIT
chmod 700 "$runtime_dir"
run=(bench/startup/with_xvfb.sh env -u LC_ALL -u LC_NUMERIC -u LC_MONETARY -u LANGUAGE
  QT_QPA_PLATFORM=xcb LANG=en_US.UTF-8 XDG_RUNTIME_DIR="$runtime_dir"
  build/default/bench/schedule_open_bench)
scripts/with_progress.sh "schedule opening" "${run[@]}" "$rounds" "$warmups"
scripts/with_progress.sh "schedule opening" "${run[@]}" --later "$later" 5
echo "machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p'); load: $(cut -d' ' -f1-3 /proc/loadavg)"
