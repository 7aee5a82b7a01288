#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xvfb on a free display, and
# stops the server afterwards; the command's exit status is this script's.
#
#   with_xvfb.sh COMMAND [ARG...]
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: with_xvfb.sh COMMAND [ARG...]" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=
stop() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap stop EXIT

# -displayfd: the server picks a free display and writes its number once it
# accepts connections, so parallel runs never collide.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
  2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
[ -s "$work/display" ] || { echo "Xvfb gave no display within 10 s" >&2; exit 1; }
DISPLAY=":$(head -n1 "$work/display")" "$@"
