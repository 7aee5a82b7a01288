#!/usr/bin/env bash
# Saving the payment schedule as PDF, 360 and 12,000 payments, as the window
# saves it: builds the default preset's benchmark and runs it on Qt's
# offscreen platform (the PDF needs fonts, not a screen).
#
#   scripts/pdf_save_bench.sh [ROUNDS]    default 5
#
# NO_BUILD=1 measures what is already built.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${NO_BUILD:-}" != 1 ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --parallel "$(nproc)" --target pdf_save_bench
fi
runtime_dir=$(mktemp -d)
trap 'rm -rf "$runtime_dir"' EXIT
chmod 700 "$runtime_dir"
env -u LC_ALL -u LC_NUMERIC -u LC_MONETARY -u LANGUAGE QT_QPA_PLATFORM=offscreen LANG=en_US.UTF-8 \
  XDG_RUNTIME_DIR="$runtime_dir" build/default/bench/pdf_save/pdf_save_bench "${1:-5}"
echo "machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p'), load $(cut -d' ' -f1-3 /proc/loadavg)"
