#!/usr/bin/env bash
# The real program as a screen reader meets it: on its own Xvfb and, through
# with_atspi_bus.sh, its own accessibility bus, driven by atspi_client.py alone
# (EditableText to type, the button's Action to press). Checks that the payment
# arrives as the event a screen reader speaks and as the result's text; that
# the Compute button names Ctrl+D; that an edit marks the payment as computed
# for the previous entries and says so, amount and all; that a bad rate brings
# up an alert, stays in its entry, selected, and leaves the payment marked;
# and that Ctrl+D opens a frame whose heading and summary values read as
# themselves, labelled by their captions, marked too after an edit.
#
#   with_atspi_bus.sh atspi_program.sh PROGRAM ATSPI_CLIENT
set -euo pipefail

program=$1
client=$2

[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "FAIL: run this under with_atspi_bus.sh"; exit 1; }
source "$(dirname "$0")/program_test.sh"
require_tools Xvfb xdotool /usr/bin/python3
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
  { echo "FAIL: python3-pyatspi is not installed (scripts/packages.txt)"; exit 1; }

start_xvfb "1024x768"

# en_US money and numbers.
env -u LC_ALL -u LC_NUMERIC -u LC_MONETARY LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
  "$program" >"$work/program.log" 2>&1 &
program_pid=$!
window=$(window_of "$program_pid" '^Veltrane$') ||
  fail "the window titled Veltrane did not appear"
[ -n "$window" ] || fail "the window titled Veltrane did not appear"
# There is no window manager to make the window active, and an inactive
# window has no focused object; a desktop would activate it.
activate() { xdotool windowfocus --sync "$window" 2>/dev/null || true; sleep 0.2; }
activate

client() {  # client ARG... : runs the client, its output in $out
  out=$(/usr/bin/python3 "$client" "$@" 2>"$work/client.err") || fail "atspi_client.py $* failed"
}
line() {  # line PREFIX : the text after "PREFIX: " in the client's output
  sed -n "s/^$1: //p" <<<"$out" | head -n 1
}
last() { tail -n 1 <<<"$out"; }

# A figure in a sentence is isolated, U+2068 … U+2069, and a sentence that
# starts with one is marked as left to right, U+200E.
lrm=$(printf '\342\200\216')
fsi=$(printf '\342\201\250')
pdi=$(printf '\342\201\251')
not_current="${lrm}${fsi}\$599.55${pdi} was computed for the previous entries."

# The sample: the payment is spoken and shown, and is current.
client compute --amount 100000 --rate 6 --years 30 --expect-spoken 'Monthly Payment $599.55'
[ "$(last)" = '$599.55' ] || fail "the result reads '$(last)', not \$599.55"
client state
[ "$(line result-description)" = "" ] || fail "a fresh payment is described as '$(line result-description)'"
grep -q "Ctrl+D.*Ctrl+K" <<<"$(line button-description)" ||
  fail "the Compute button does not name Ctrl+D and Ctrl+K: '$(line button-description)'"

# An edit: the payment stays, marked and announced as not current.
client edit --entry "Annual Rate" --text abc --expect-spoken "$not_current"
[ "$(last)" = '$599.55' ] || fail "after an edit the result reads '$(last)', not \$599.55"
[ "$(line result-description)" = "$not_current" ] ||
  fail "after an edit the result is described as '$(line result-description)'"

# A bad rate: an alert says what is wrong, the rate is kept and selected, the
# payment stays marked.
client compute --amount 100000 --rate abc --years 30 --expect-error
alert=$(line alert)
grep -q 'annual rate' <<<"$alert" && grep -q 'abc' <<<"$alert" ||
  fail "the alert does not name the annual rate and what was typed: '$alert'"
activate
client state
[ "$(line 'Annual Rate')" = abc ] || fail "the rate entry holds '$(line 'Annual Rate')', not abc"
[ "$(line selected)" = "Annual Rate: abc" ] || fail "the bad rate is not selected: '$(line selected)'"
[ "$(line focus)" = "Annual Rate" ] || fail "the focus is on '$(line focus)', not the rate"
[ "$(last)" = '$599.55' ] || fail "after the alert the result reads '$(last)', not \$599.55"
[ "$(line result-description)" = "$not_current" ] ||
  fail "after the alert the result is described as '$(line result-description)'"

# Computed again: spoken again and current again.
client compute --amount 100000 --rate 6 --years 30 --expect-spoken 'Monthly Payment $599.55'
[ "$(last)" = '$599.55' ] || fail "the result reads '$(last)', not \$599.55"
client state
[ "$(line result-description)" = "" ] || fail "a new payment is still described as '$(line result-description)'"

# Ctrl+D: the schedule, a frame named by its title, its heading and values as
# they read, each value labelled by its caption.
activate
xdotool key ctrl+d
client schedule
[ "$(line role)" = frame ] || fail "the schedule's window is a '$(line role)', not a frame"
grep -q '100,000.00' <<<"$(line heading)" || fail "no heading reads as the terms: '$(line heading)'"
for expected in 'Loan amount = $100,000.00' 'Annual rate = 6%' 'Monthly payment = $599.55' \
                'Payments = 360' 'Total paid = $215,838.45' 'Total interest = $115,838.45'; do
  grep -qxF "summary: $expected" <<<"$out" || fail "the summary does not read '$expected': $(grep summary <<<"$out" | tr '\n' '|')"
done
[ "$(line description)" = "" ] || fail "a current schedule is described as '$(line description)'"
# Edited while open: it is marked as the payment is.
client edit --entry "Loan Amount" --text 200000
client schedule
[ "$(line description)" = "This schedule was computed for the previous entries." ] ||
  fail "after an edit the schedule is described as '$(line description)'"

kill -0 "$program_pid" 2>/dev/null || fail "the program ended"
echo "PASS: the payment and its schedule are spoken and shown, and marked when they no longer answer the entries"
