#!/usr/bin/env bash
# Opens the window on a virtual X screen of its own, for a machine without a
# display, and says how to take a picture of it.
#
#   scripts/run_xvfb.sh PROGRAM
#
# The server runs in a session of its own: Ctrl+C in this terminal reaches
# the window alone, which ends first, and the server is stopped after it
# (were both to get the signal, the window would report its X connection
# broken as it went).
set -euo pipefail
program=$1

display=99  # the first free display from 99 up, as xvfb-run picks one
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
  display=$((display + 1))
done
folder=$(mktemp -d /tmp/veltrane-xvfb.XXXXXX)
export XAUTHORITY=$folder/Xauthority DISPLAY=:$display
: >"$XAUTHORITY"
xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"

# The screen is big enough for the window at 200 %.
setsid Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp -auth "$XAUTHORITY" \
  >"$folder/xvfb.log" 2>&1 &
server=$!
stop_server() {
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -rf "$folder"
}
trap stop_server EXIT
for _ in $(seq 200); do
  [ -e "/tmp/.X11-unix/X$display" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$folder/xvfb.log" >&2; exit 1; }
  sleep 0.05
done

# Qt wants a private runtime folder; root's sessions often have none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR=$folder/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

echo "The window is on X display $DISPLAY (XAUTHORITY=$XAUTHORITY). To look at it,"
echo "run in another terminal: DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >veltrane.png"
echo "Ctrl+C closes it."
trap 'exit 130' INT TERM  # once the window has ended: then the server stops
"$program"
