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

start_window "$program" "$scale"
type_sample
# Tab to the button and press it with the space bar: the keyboard alone.
xdotool key Tab space
sleep 0.3

# Ctrl+D, with the focus on the button, opens the schedule.
xdotool key ctrl+d
second_window "Payment Schedule – Veltrane"
schedule=$opened
sleep 1  # let it paint the table and the chart
# The chart (right of the table) has ink in it.
grab_inked "$screen_grab" "$screenshot" "$schedule" 700 200 200 200 || fail "the schedule window shows no chart"

# The schedule has the keyboard as it opens: Esc closes it; the main window stays.
xdotool key Escape
closed "$schedule" || fail "Esc did not close the schedule"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended when the schedule closed"
xwininfo -id "$window" | grep -q IsViewable || fail "the main window went with the schedule"
echo "PASS: Ctrl+D opened the schedule and Esc closed it; screenshot in $screenshot"
