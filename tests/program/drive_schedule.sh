#!/usr/bin/env bash
# Starts the built program on its own Xvfb with Qt's xcb platform, computes the
# sample loan, opens the payment schedule with Ctrl+D, saves the schedule
# window as a PNG, and closes it again with Esc, the main window staying up.
#
#   drive_schedule.sh PROGRAM SCREEN_GRAB SCREENSHOT.png [SCALE]
set -euo pipefail

program=$1
screen_grab=$2
screenshot=$3
scale=${4:-1}

source "$(dirname "$0")/program_test.sh"
require_tools Xvfb xdotool xwininfo

# A screen large enough for the schedule window at the scale asked for.
start_xvfb "$((1280 * scale))x$((800 * scale))"

mkdir -m 700 "$work/runtime"
env -u LC_ALL -u LC_NUMERIC -u LC_MONETARY LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
  XDG_RUNTIME_DIR="$work/runtime" QT_SCALE_FACTOR="$scale" "$program" >"$work/program.log" 2>&1 &
program_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" --name '^Veltrane$' 2>/dev/null | head -n 1) ||
  fail "the window titled Veltrane did not appear"
[ -n "$window" ] || fail "the window titled Veltrane did not appear"

xdotool windowfocus --sync "$window"
sleep 0.3
type_sample
# Tab to the button and press it with the space bar: the keyboard alone.
xdotool key Tab space
sleep 0.3

# Ctrl+D, with the focus on the button, opens the schedule.
xdotool key ctrl+d
schedule=
for _ in $(seq 100); do
  schedule=$(xdotool search --onlyvisible --pid "$program_pid" --name 'Veltrane$' 2>/dev/null | grep -vx "$window" | head -n 1) || true
  [ -n "$schedule" ] && break
  sleep 0.1
done
[ -n "$schedule" ] || fail "Ctrl+D opened no window"
name=$(xdotool getwindowname "$schedule")
[ "$name" = "Payment Schedule – Veltrane" ] || fail "the schedule window is titled \"$name\""
sleep 1  # let it paint the table and the chart
# The chart (right of the table) has ink in it.
grabbed=false
for _ in $(seq 50); do
  if "$screen_grab" "$screenshot" "$schedule" --ink 700 200 200 200 >/dev/null 2>&1; then grabbed=true; break; fi
  sleep 0.1
done
$grabbed || "$screen_grab" "$screenshot" "$schedule" --ink 700 200 200 200 || fail "the schedule window shows no chart"

# The schedule has the keyboard as it opens: Esc closes it; the main window stays.
xdotool key Escape
for _ in $(seq 50); do
  xwininfo -id "$schedule" 2>/dev/null | grep -q IsViewable || break
  sleep 0.1
done
xwininfo -id "$schedule" 2>/dev/null | grep -q IsViewable && fail "Esc did not close the schedule"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended when the schedule closed"
xwininfo -id "$window" | grep -q IsViewable || fail "the main window went with the schedule"
echo "PASS: Ctrl+D opened the schedule and Esc closed it; screenshot in $screenshot"
