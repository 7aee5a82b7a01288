#!/usr/bin/env bash
# Starts the built program on its own Xvfb with Qt's xcb platform, as a user's
# desktop would run it, types a loan into it and clicks Compute, makes it report
# a bad entry, and checks that the window is still there with its title and size.
# What the window then shows is read back through AT-SPI (atspi_client.py, on a
# private accessibility bus): the payment's value, and the bad rate kept in its
# entry and selected.
#
#   drive_program.sh PROGRAM SCREEN_GRAB SCREENSHOT.png [SCALE [CLOSE_WINDOW]]
#
# SCALE (default 1) runs the program with QT_SCALE_FACTOR=SCALE. With
# CLOSE_WINDOW (the close_window tool) it then closes the window as a user would,
# requires the program to end by itself with status 0, and prints its output.
set -euo pipefail

program=$1
screen_grab=$2
screenshot=$3
scale=${4:-1}
close_window=${5:-}
here=$(cd "$(dirname "$0")" && pwd)

# Once more on an accessibility bus of its own, to read the window back.
if [ -z "${DRIVE_PROGRAM_ON_ATSPI_BUS:-}" ]; then
  DRIVE_PROGRAM_ON_ATSPI_BUS=1 exec bash "$here/with_atspi_bus.sh" bash "$0" "$@"
fi

source "$(dirname "$0")/program_test.sh"
require_tools Xvfb xdotool xwininfo xprop

start_xvfb "1024x768"

# The user's environment: en_US money and numbers, a UTF-8 locale the system has.
env -u LC_ALL -u LC_NUMERIC -u LC_MONETARY LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
  QT_SCALE_FACTOR="$scale" "$program" >"$work/program.log" 2>&1 &
program_pid=$!

window=$(window_of "$program_pid" '^Veltrane$') ||
  fail "the window titled Veltrane did not appear"
[ -n "$window" ] || fail "the window titled Veltrane did not appear"

# Client size in device pixels: 439 x 147 device-independent pixels.
check_window() {  # check_window WHEN
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended $1"
  local info width height
  info=$(xwininfo -id "$window") || fail "the window is gone $1"
  width=$(sed -n 's/^ *Width: //p' <<<"$info")
  height=$(sed -n 's/^ *Height: //p' <<<"$info")
  [ "$width" = $((439 * scale)) ] && [ "$height" = $((147 * scale)) ] ||
    fail "the window is ${width}x${height} $1, not $((439 * scale))x$((147 * scale))"
  [ "$(xdotool getwindowname "$window")" = Veltrane ] || fail "the window's title changed $1"
}
check_window "at start"
# The desktop entry matches its windows by this class (StartupWMClass).
xprop -id "$window" WM_CLASS | grep -q '"Veltrane"$' ||
  fail "the window's class is not Veltrane: $(xprop -id "$window" WM_CLASS)"

# Saves the window to a PNG and checks that the result label has ink in it,
# trying for a few seconds: a busy machine may paint late.
grab_with_payment() {  # grab_with_payment FILE
  for _ in $(seq 50); do
    "$screen_grab" "$1" "$window" --ink 272 48 81 33 >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  "$screen_grab" "$1" "$window" --ink 272 48 81 33
}

# What the window shows, as a screen reader reads it: "NAME: TEXT" for each
# entry, "selected: NAME: TEXT" for a selection, the result's description and,
# last, the result's text.
read_window() {
  /usr/bin/python3 "$here/atspi_client.py" state 2>"$work/client.err" ||
    fail "the window could not be read through AT-SPI"
}
# Reads the window until its result reads $1, for a few seconds.
read_window_until_result() {  # read_window_until_result TEXT
  for _ in $(seq 50); do
    state=$(read_window)
    [ "$(tail -n 1 <<<"$state")" = "$1" ] && return 0
    sleep 0.1
  done
  fail "the result reads '$(tail -n 1 <<<"$state")', not '$1'"
}

# Device-independent positions in the window, as device pixels for xdotool.
at() { echo $(($1 * scale)) $(($2 * scale)); }

xdotool windowfocus --sync "$window"
sleep 0.3
# The focus starts in the loan amount; Tab goes to the rate and the years.
type_sample
xdotool mousemove --window "$window" $(at 312 108) click 1
sleep 0.5
check_window "after Compute"
# The result label (272,48 81x33) shows something now.
grab_with_payment "$screenshot" || fail "no payment is shown after Compute"
read_window_until_result '$599.55'
# The rate entry tells how the rate was read.
grep -qx 'entry-description: Annual Rate: Read as 6% a year.' <<<"$state" ||
  fail "the rate entry does not say how the rate was read: $(grep '^entry-description: Annual Rate' <<<"$state" || echo 'no description')"

# A bad rate: the program reports it in a box titled Veltrane and goes on.
xdotool mousemove --window "$window" $(at 168 68) click --repeat 3 1
xdotool type --delay 20 "six"
xdotool mousemove --window "$window" $(at 312 108) click 1
box=
for _ in $(seq 50); do
  box=$(xdotool search --onlyvisible --pid "$program_pid" --name '^Veltrane$' 2>/dev/null | grep -vx "$window" | head -n 1) || true
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "no message box reported the bad rate"
xdotool windowfocus --sync "$box"
xdotool key Return
for _ in $(seq 50); do
  xwininfo -id "$box" 2>/dev/null | grep -q IsViewable || break
  sleep 0.1
done
xwininfo -id "$box" 2>/dev/null | grep -q IsViewable && fail "the message box did not close"
sleep 0.3
check_window "after the error report"

# The window as the report left it: the payment of the first computation, the
# bad rate still in its entry and selected.
after_error=${screenshot%.png}-after-error.png
grab_with_payment "$after_error" || fail "the payment was lost after the error"
read_window_until_result '$599.55'
grep -qx 'Annual Rate: six' <<<"$state" ||
  fail "the bad rate was not kept: $(grep '^Annual Rate:' <<<"$state")"
grep -qx 'selected: Annual Rate: six' <<<"$state" ||
  fail "the bad rate is not selected: $(grep '^selected:' <<<"$state" || echo 'no selection')"
grep -q '^entry-description: Annual Rate:' <<<"$state" &&
  fail "the edited rate still tells how the old one was read: $(grep '^entry-description: Annual Rate' <<<"$state")"
# The sentence marked left to right, U+200E, the amount isolated, U+2068 … U+2069.
grep -qxF "result-description: $(printf '\342\200\216\342\201\250')\$599.55$(printf '\342\201\251') was computed for the previous entries." <<<"$state" ||
  fail "the payment is not marked as computed for the previous entries: $(grep '^result-description:' <<<"$state")"

if [ -n "$close_window" ]; then
  "$close_window" "$window" || fail "the window could not be asked to close"
  (sleep 20 && kill "$program_pid") >/dev/null 2>&1 &
  watchdog=$!
  status=0
  wait "$program_pid" || status=$?
  program_pid=
  kill "$watchdog" 2>/dev/null || true
  [ "$status" -eq 0 ] || fail "the program ended with status $status after its window was closed"
  echo "--- the program's output:"
  cat "$work/program.log"
  echo "PASS: the program ended with status 0 when its window was closed"
fi
echo "PASS: the window stayed up; screenshots in $screenshot and $after_error"
