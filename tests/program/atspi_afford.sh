#!/usr/bin/env bash
# "What Can I Afford" with the keyboard alone, in the real program on its own
# Xvfb and, through with_atspi_bus.sh, its own accessibility bus: a loan
# computed, Ctrl+Shift+P opens the window with the payment focused, 700
# typed over it and Enter solve the amount, which a screen reader is told at
# once and reads by its text where Tab reaches it, and Alt+U takes the
# answer to the main window, which then shows a payment of $700.00. Leaves the window's screenshot in SCREENSHOT.png.
#
#   with_atspi_bus.sh atspi_afford.sh PROGRAM ATSPI_CLIENT SCREEN_GRAB SCREENSHOT.png
set -euo pipefail

program=$1
client=$2
screen_grab=$3
screenshot=$4

[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "FAIL: run this under with_atspi_bus.sh"; exit 1; }
source "$(dirname "$0")/program_test.sh"
require_tools Xvfb xdotool xwininfo /usr/bin/python3
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
  { echo "FAIL: python3-pyatspi is not installed (scripts/packages.txt)"; exit 1; }

start_xvfb "1280x800"
start_window "$program"

client() {  # client ARG... : runs the client, its output in $out
  out=$(/usr/bin/python3 "$client" "$@" 2>"$work/client.err") ||
    fail "atspi_client.py $* failed: $(cat "$work/client.err")"
}

type_sample
xdotool key Tab space
sleep 0.3

title="What Can I Afford – Veltrane"
xdotool key ctrl+shift+p
second_window "$title"
afford=$opened
# No window manager: the window is made active by hand.
xdotool windowfocus --sync "$afford" 2>/dev/null || true
sleep 0.3

# The payment has the focus, selected: 700 types over it, and Enter solves.
client keys --window "$title" --wait 0.5 7 0 0 Return
grep -q '^focus: text: Monthly payment$' <<<"$out" || fail "the payment did not keep the focus: $out"
answer='Loan amount $116,754.95. At $700.00 a month: 116,754.95 over 30 years at 6%'
# Without the direction marks and isolates around the figures.
plain=$(LC_ALL=C sed 's/\xe2\x80\x8e//g; s/\xe2\x81[\xa6-\xa9]//g' <<<"$out")
grep -qF "spoken=$answer" <<<"$plain" || fail "Enter did not have the answer spoken: $out"

# Tab past the amount, the rate, the years and Solve: the answer, read by its text.
client keys --window "$title" --wait 0.3 Tab Tab Tab Tab Tab
focus=$(LC_ALL=C sed -n 's/\xe2\x80\x8e//g; s/\xe2\x81[\xa6-\xa9]//g; s/^focus: //p' <<<"$out")
[ "$focus" = 'label: Loan amount $116,754.95' ] || fail "Tab did not reach the answer as a screen reader reads it: $out"

# Tab again: the check, its name plain text, with no mark or isolate for a screen reader to speak.
client keys --window "$title" --wait 0.3 Tab
focus=$(sed -n 's/^focus: //p' <<<"$out")
[ "$focus" = 'label: At $700.00 a month: 116,754.95 over 30 years at 6%' ] ||
  fail "Tab did not reach the check as plain text: $out"

grab_inked "$screen_grab" "$screenshot" "$afford" 10 135 300 60 || fail "the window shows no answer"

# Alt+U: the answer in the main window's entries, and its payment computed.
xdotool key alt+u
sleep 0.5
client state
grep -qx 'Loan Amount: 116,754.95' <<<"$out" || fail "the amount was not taken to the main window: $out"
grep -qx 'Annual Rate: 6' <<<"$out" || fail "the rate was not taken to the main window: $out"
grep -qx 'Number of Years: 30' <<<"$out" || fail "the years were not taken to the main window: $out"
[ "$(tail -n 1 <<<"$out")" = '$700.00' ] || fail "the main window does not show a payment of \$700.00: $out"
grep -q 'Ctrl+Shift+P finds what a monthly payment affords.' <<<"$out" ||
  fail "the Compute button does not name Ctrl+Shift+P: $out"

xdotool windowfocus --sync "$afford" 2>/dev/null || true
xdotool key Escape
closed "$afford" || fail "Esc did not close the window"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended when the window closed"
echo "PASS: Ctrl+Shift+P opened What Can I Afford, 700 and Enter solved and spoke the amount, Alt+U took it to the main window; screenshot in $screenshot"
