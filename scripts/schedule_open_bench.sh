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
rounds=${1:-100}
warmups=${2:-5}
if [ "${NO_BUILD:-}" != 1 ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --parallel "$(nproc)" --target schedule_open_bench
fi
runtime_dir=$(mktemp -d)
trap 'rm -rf "$runtime_dir"' EXIT
chmod 700 "$runtime_dir"
scripts/with_progress.sh "schedule opening" bench/startup/with_xvfb.sh env -u LC_ALL -u LC_NUMERIC -u LC_MONETARY -u LANGUAGE \
  QT_QPA_PLATFORM=xcb LANG=en_US.UTF-8 XDG_RUNTIME_DIR="$runtime_dir" \
  build/default/bench/schedule_open/schedule_open_bench "$rounds" "$warmups"
echo "machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p')"
