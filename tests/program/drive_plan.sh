#!/usr/bin/env bash
# Starts the built program on its own Xvfb, computes the sample loan, opens
# the payment schedule with Ctrl+D and types a plan with the keyboard alone:
# $200 more every month, $1,000 every year from December 2027, $5,000 once in
# June 2028, through the captions' shortcuts (Alt+M, Alt+Y, Alt+A). It saves a
# screenshot of the window with the plan, then saves the schedule as CSV
# through its dialog (Alt+C) and checks that the rows carry the extras.
#
#   drive_plan.sh PROGRAM SCREEN_GRAB SCREENSHOT.png
set -euo pipefail

program=$1
screen_grab=$2
screenshot=$3

source "$(dirname "$0")/program_test.sh"
require_tools Xvfb xdotool xwininfo

start_xvfb 1280x800

start_window "$program"
type_sample
xdotool key Tab space
sleep 0.3
xdotool key ctrl+d
second_window "Payment Schedule – Veltrane"
schedule=$opened
sleep 1

# The plan, typed: each caption's shortcut moves to its field.
xdotool key alt+m
xdotool type --delay 30 "200"
xdotool key alt+y
xdotool type --delay 30 "1000"
xdotool key Tab
xdotool type --delay 30 "2027-12"
xdotool key alt+a
sleep 0.2
xdotool type --delay 30 "2028-06"
xdotool key Tab
xdotool type --delay 30 "5000"
sleep 1.5  # the chart follows, and the savings are announced once the typing stops
# The chart (right of the table) has ink in it.
grab_inked "$screen_grab" "$screenshot" "$schedule" 800 450 200 100 || fail "the schedule window shows no chart"

# Saved through the dialog, with the keyboard: Alt+C, the file's path, Enter.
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
xdotool type --delay 10 "$work/plan.csv"
xdotool key Return
for _ in $(seq 50); do
  [ -s "$work/plan.csv" ] && break
  sleep 0.1
done
[ -s "$work/plan.csv" ] || fail "the CSV was not saved"

# 100000 at 6 % over 30 years with these extras: every row's extra is the
# plan's, and the loan ends at 0 well before 360 payments.
python3 - "$work/plan.csv" <<'PYTHON' || fail "the saved schedule is not the plan's"
import csv, sys
rows = list(csv.reader(open(sys.argv[1], newline="")))
header, rows = rows[0], rows[1:]
assert header[4] == "Extra (USD)", header
extra = {int(row[0]): row[4] for row in rows}
problems = []
if not 150 < len(rows) < 360:
    problems.append(f"{len(rows)} payments")
if extra[1] != "200.00":
    problems.append(f"payment 1's extra is {extra[1]}")
month_of = {int(row[0]): row[1][:7] for row in rows}
december = next(n for n, month in month_of.items() if month == "2027-12")
june = next(n for n, month in month_of.items() if month == "2028-06")
if extra[december] != "1200.00":
    problems.append(f"December 2027's extra is {extra[december]}")
if extra[june] != "5200.00":
    problems.append(f"June 2028's extra is {extra[june]}")
if rows[-1][7] != "0.00":
    problems.append(f"the balance ends at {rows[-1][7]}")
if problems:
    print("; ".join(problems))
    sys.exit(1)
PYTHON
echo "PASS: a plan typed with the keyboard gives the schedule with its extras; screenshot in $screenshot"
