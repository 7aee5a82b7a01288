#!/usr/bin/env bash
# Runs one of the window's benchmarks: builds its target with the default
# preset, then runs it on a private Xvfb with Qt's xcb platform in en_US,
# printing a line at least every 10 s while it runs, and names the machine
# and its load after it.
#
#   scripts/xvfb_bench.sh LABEL TARGET BINARY [ARG...]    BINARY inside build/default
#
# NO_BUILD=1 measures what is already built.
set -euo pipefail
cd "$(dirname "$0")/.."
label=$1
target=$2
binary=$3
shift 3
if [ "${NO_BUILD:-}" != 1 ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --parallel "$(nproc)" --target "$target"
fi
runtime_dir=$(mktemp -d)
trap 'rm -rf "$runtime_dir"' EXIT
chmod 700 "$runtime_dir"
scripts/with_progress.sh "$label" bench/startup/with_xvfb.sh env -u LC_ALL -u LC_NUMERIC -u LC_MONETARY -u LANGUAGE \
  QT_QPA_PLATFORM=xcb LANG=en_US.UTF-8 XDG_RUNTIME_DIR="$runtime_dir" "build/default/$binary" "$@"
echo "machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p'), load $(cut -d' ' -f1-3 /proc/loadavg)"
