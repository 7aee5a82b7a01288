#!/usr/bin/env bash
# The real program as a screen reader meets it: on its own Xvfb and, through
# with_atspi_bus.sh, its own accessibility bus, driven by atspi_client.py alone
# (EditableText to type, the button's Action to press). Checks that the payment
# arrives as the event a screen reader speaks and as the result's text; that
# an edit marks it as computed for the previous entries and says so; and that
# a bad rate brings up an alert, stays in its entry, selected, and leaves the
# payment marked.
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
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" --name '^Veltrane$' 2>/dev/null | head -n 1) ||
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

not_current="This payment was computed for the previous entries."

# The sample: the payment is spoken and shown, and is current.
client compute --amount 100000 --rate 6 --years 30 --expect-spoken 'Monthly Payment $599.55'
[ "$(last)" = '$599.55' ] || fail "the result reads '$(last)', not \$599.55"
client state
[ "$(line result-description)" = "" ] || fail "a fresh payment is described as '$(line result-description)'"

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

kill -0 "$program_pid" 2>/dev/null || fail "the program ended"
echo "PASS: the payment is spoken and shown, and marked when it no longer answers the entries"
