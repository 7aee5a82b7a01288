#!/usr/bin/env bash
# Starts the built program on its own Xvfb with Qt's xcb platform under a
# larger desktop font, and checks that the window grew to the size it should
# have for that font, that Return on the focused Compute button computes, and
# that the payment shows where the result's box is at that size.
#
#   font_window.sh PROGRAM SCREEN_GRAB SCREENSHOT.png WIDTH HEIGHT dpi DPI
#   font_window.sh PROGRAM SCREEN_GRAB SCREENSHOT.png WIDTH HEIGHT gtk-font "FACE SIZE"
#
# "dpi" sets Qt's font DPI (QT_FONT_DPI) with high-DPI scaling off; "gtk-font"
# sets the default font as a GTK desktop does, through Qt's GTK platform theme
# reading a GTK settings file. WIDTH x HEIGHT is the client area expected.
set -euo pipefail

program=$1
screen_grab=$2
screenshot=$3
width=$4
height=$5
kind=$6
value=$7

source "$(dirname "$0")/program_test.sh"
require_tools Xvfb xdotool xwininfo

settings=()
case $kind in
  dpi) settings=(QT_FONT_DPI="$value" QT_ENABLE_HIGHDPI_SCALING=0) ;;
  gtk-font)
    mkdir -p "$work/config/gtk-3.0"
    printf '[Settings]\ngtk-font-name=%s\n' "$value" >"$work/config/gtk-3.0/settings.ini"
    settings=(XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORMTHEME=gtk3)
    ;;
  *) fail "unknown font setting $kind" ;;
esac

start_xvfb "2048x1024"

env -u LC_ALL -u LC_NUMERIC -u LC_MONETARY -u QT_SCALE_FACTOR LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
  "${settings[@]}" "$program" >"$work/program.log" 2>&1 &
program_pid=$!

window=$(window_of "$program_pid" '^Veltrane$') ||
  fail "the window titled Veltrane did not appear"
[ -n "$window" ] || fail "the window titled Veltrane did not appear"
info=$(xwininfo -id "$window")
shown_width=$(sed -n 's/^ *Width: //p' <<<"$info")
shown_height=$(sed -n 's/^ *Height: //p' <<<"$info")
[ "$shown_width" = "$width" ] && [ "$shown_height" = "$height" ] ||
  fail "with $kind $value the window is ${shown_width}x${shown_height}, not ${width}x${height}"

# The sample, then Tab to the button and Return.
xdotool windowfocus --sync "$window"
sleep 0.3
type_sample
xdotool key Tab
xdotool key Return

# The result's box, 272,48 81x33 at the designed 439 pixels, in proportion.
box=$(awk -v w="$width" 'BEGIN { s = w / 439; printf "%d %d %d %d", 272 * s, 48 * s, 81 * s, 33 * s }')
for _ in $(seq 50); do
  # shellcheck disable=SC2086
  "$screen_grab" "$screenshot" "$window" --ink $box >/dev/null 2>&1 && break
  sleep 0.1
done
# shellcheck disable=SC2086
"$screen_grab" "$screenshot" "$window" --ink $box || fail "no payment is shown after Return on the button"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended"
echo "PASS: with $kind $value the window is ${width}x${height} and shows the payment; screenshot in $screenshot"
