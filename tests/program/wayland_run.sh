#!/usr/bin/env bash
# The real program as a native Wayland client, on Weston's headless backend
# with its pixman renderer, and no X11 anywhere (DISPLAY is unset):
#
#   wayland_run.sh VELTRANE
#
# It starts a compositor of its own (a private runtime directory and socket)
# and a private accessibility bus, then the program twice:
#  - with QT_QPA_PLATFORM=wayland: the sample is typed and computed through
#    AT-SPI and the payment read back; the Wayland protocol log (WAYLAND_DEBUG)
#    must show the title, the desktop entry's name as the app id, and a fixed
#    size (minimum = maximum);
#  - with only WAYLAND_DISPLAY set, as a Wayland session leaves it: Qt must
#    pick Wayland itself, so the same app id is sent.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# Debian's Python, whose pyatspi the client imports, whatever else is on PATH.
python=/usr/bin/python3
title=Veltrane
app_id=org.veltrane.Veltrane
sample_payment='$599.55'

fail() { echo "FAIL: $*" >&2; exit 1; }

# The arguments of the last request LOG shows the program making of its
# toplevel window: protocol_request LOG set_title -> "Veltrane" (quoted).
protocol_request() {
  sed -n "s/.* -> xdg_toplevel@[0-9]*\.$2(\(.*\))\$/\1/p" "$1" | tail -n 1
}

# The program's two runs, inside the accessibility bus: run_program PROGRAM WORK.
run_program() {
  local program=$1 work=$2 program_pid status=0
  LANG=en_US.UTF-8 QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$program" 2>"$work/drive.log" &
  program_pid=$!
  "$python" "$here/atspi_client.py" compute --amount 100000 --rate 6 --years 30 \
    >"$work/client.out" || status=$?
  kill "$program_pid" 2>/dev/null || fail "the program ended before it was closed"
  wait "$program_pid" 2>/dev/null || true
  [ "$status" -eq 0 ] || fail "the AT-SPI client could not compute the sample"

  LANG=en_US.UTF-8 WAYLAND_DEBUG=1 "$program" 2>"$work/session.log" &
  program_pid=$!
  for _ in $(seq 200); do
    [ -n "$(protocol_request "$work/session.log" set_app_id)" ] && break
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended on its own"
    sleep 0.05
  done
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
}

if [ "${1:-}" = --run-program ]; then
  run_program "$2" "$3"
  exit 0
fi

[ $# -eq 1 ] || { echo "usage: $0 VELTRANE" >&2; exit 2; }
program=$(realpath "$1")
for tool in weston "$python"; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/packages.txt)"
done

work=$(mktemp -d)
weston_pid=
cleanup() {
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Nothing of the caller's display, session or locale reaches the program.
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET QT_QPA_PLATFORM XDG_SESSION_TYPE
unset LC_ALL LC_NUMERIC LC_MONETARY LANG
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
socket=veltrane-test-$$

weston --backend=headless-backend.so --use-pixman --no-config --idle-time=0 \
  --socket="$socket" --width=1024 --height=768 >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 200); do
  [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || { cat "$work/weston.log" >&2; fail "weston ended"; }
  sleep 0.05
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || { cat "$work/weston.log" >&2; fail "weston made no socket"; }
export WAYLAND_DISPLAY=$socket

"$here/with_atspi_bus.sh" bash "$0" --run-program "$program" "$work" ||
  { cat "$work/weston.log" >&2; fail "running the program under Wayland failed"; }

log=$work/drive.log
payment=$(tail -n 1 "$work/client.out")
[ "$payment" = "$sample_payment" ] || fail "the payment reads '$payment', not '$sample_payment'"
grep -q 'xdg_wm_base' "$log" || fail "the program did not speak xdg-shell to the compositor"
[ "$(protocol_request "$log" set_title)" = "\"$title\"" ] ||
  fail "title $(protocol_request "$log" set_title), not \"$title\""
[ "$(protocol_request "$log" set_app_id)" = "\"$app_id\"" ] ||
  fail "app id $(protocol_request "$log" set_app_id), not \"$app_id\""
min_size=$(protocol_request "$log" set_min_size)
max_size=$(protocol_request "$log" set_max_size)
[[ "$min_size" =~ ^[1-9][0-9]*,\ [1-9][0-9]*$ ]] || fail "minimum size '$min_size'"
[ "$min_size" = "$max_size" ] || fail "minimum size $min_size, maximum size $max_size: not fixed"
[ "$(protocol_request "$work/session.log" set_app_id)" = "\"$app_id\"" ] ||
  fail "without QT_QPA_PLATFORM the program opened no Wayland window"

echo "Wayland: payment $payment, title \"$title\", app id \"$app_id\", fixed size $min_size"
