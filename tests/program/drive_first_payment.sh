#!/usr/bin/env bash
# Starts the built program on its own Xvfb (en_US's dates), computes the
# sample loan, opens the payment schedule with Ctrl+D and types the first
# payment's date with the keyboard, as a person does: Alt+F, then 3/15/27,
# which is refused, then 3/15/2027 and Return. Saves the schedule as CSV
# through its dialog and checks that the payments fall on the 15th from
# March 2027; leaves a screenshot of the window with the date typed.
#
#   drive_first_payment.sh PROGRAM SCREEN_GRAB SCREENSHOT.png
set -euo pipefail

program=$1
screen_grab=$2
screenshot=$3

source "$(dirname "$0")/program_test.sh"
require_tools Xvfb xdotool xwininfo

start_xvfb 1280x1024

start_window "$program"
type_sample
xdotool key Tab space
sleep 0.3
xdotool key ctrl+d
second_window "Payment Schedule – Veltrane"
schedule=$opened
sleep 1

# Alt+F reaches the date's text; a year of two digits first, then the date in full.
xdotool key alt+f
xdotool key ctrl+a
xdotool type --delay 40 "3/15/27"
xdotool key Return
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 40 "3/15/2027"
xdotool key Return
sleep 1
grab_inked "$screen_grab" "$screenshot" "$schedule" 800 450 200 100 || fail "the schedule window shows no chart"

xdotool key alt+c
dialog=
for _ in $(seq 100); do
  dialog=$(xdotool search --onlyvisible --pid "$program_pid" --name 'Save the Schedule as CSV' 2>/dev/null | head -n 1) || true
  [ -n "$dialog" ] && break
  sleep 0.1
done
[ -n "$dialog" ] || fail "Alt+C opened no save dialog"
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 10 "$work/dates.csv"
xdotool key Return
for _ in $(seq 50); do
  [ -s "$work/dates.csv" ] && break
  sleep 0.1
done
[ -s "$work/dates.csv" ] || fail "the CSV was not saved"

python3 - "$work/dates.csv" <<'PYTHON' || fail "the saved schedule does not start on the date typed"
import csv, sys
rows = list(csv.reader(open(sys.argv[1], newline="")))[1:]
dates = [row[1] for row in rows]
problems = []
if len(rows) != 360:
    problems.append(f"{len(rows)} payments")
if dates[:3] != ["2027-03-15", "2027-04-15", "2027-05-15"]:
    problems.append(f"the first payments fall on {dates[:3]}")
if dates[-1:] != ["2057-02-15"]:
    problems.append(f"the last payment falls on {dates[-1:]}")
if problems:
    print("; ".join(problems))
    sys.exit(1)
PYTHON
echo "PASS: 3/15/2027 typed with the keyboard gives payments on the 15th from March 2027; screenshot in $screenshot"
