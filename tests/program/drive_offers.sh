#!/usr/bin/env bash
# Starts the built program on its own Xvfb with Qt's xcb platform, computes a
# loan of 300000 at 6.5 % over 30 years, opens the comparison of offers with
# Ctrl+K, and with the keyboard alone adds a second offer at 6.1 % with 4000
# upfront and a third over 15 years; saves the comparison window as a PNG,
# and closes it again with Esc, the main window staying up.
#
#   drive_offers.sh PROGRAM SCREEN_GRAB SCREENSHOT.png [SCALE]
set -euo pipefail

program=$1
screen_grab=$2
screenshot=$3
scale=${4:-1}

source "$(dirname "$0")/program_test.sh"
require_tools Xvfb xdotool xwininfo

start_xvfb "$((1280 * scale))x$((800 * scale))"

start_window "$program" "$scale"
xdotool type --delay 20 "300000"
xdotool key Tab
xdotool type --delay 20 "6.5"
xdotool key Tab
xdotool type --delay 20 "30"
xdotool key Tab space
sleep 0.3

# Ctrl+K, with the focus on the button, opens the comparison.
xdotool key ctrl+k
second_window "Compare Offers – Veltrane"
offers=$opened
sleep 0.5

# The focus is on Add Offer: Space adds offer B, its amount entry focused.
# Tab to its rate, then to its upfront fee, typing over each.
xdotool key space
sleep 0.3
xdotool key Tab ctrl+a
xdotool type --delay 20 "6.1"
xdotool key Tab Tab
xdotool type --delay 20 "4000"
# Alt+A adds offer C; its years are 15.
xdotool key alt+a
sleep 0.3
xdotool key Tab Tab ctrl+a
xdotool type --delay 20 "15"
sleep 1  # let it compute and paint

# The chart, right of the columns, has ink in it.
grab_inked "$screen_grab" "$screenshot" "$offers" 760 150 200 200 || fail "the comparison window shows no chart"

xdotool key Escape
closed "$offers" || fail "Esc did not close the comparison"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended when the comparison closed"
xwininfo -id "$window" | grep -q IsViewable || fail "the main window went with the comparison"
echo "PASS: Ctrl+K opened the comparison, the keyboard added two offers, and Esc closed it; screenshot in $screenshot"
