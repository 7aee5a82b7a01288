#!/usr/bin/env bash
# The comparison of offers as a screen reader meets it, in the real program on
# its own Xvfb and, through with_atspi_bus.sh, its own accessibility bus:
# every figure reads by its caption, its offer and its value (and as computed
# for the previous entries while its offer's are at fault) and takes the
# focus; Add Offer has the new column's first entry spoken by its name; the
# verdict is spoken once typing pauses, the final one only; and a fault in an
# offer's entry or in "Keep the loan for" is spoken, and its mending.
#
#   with_atspi_bus.sh atspi_offers.sh PROGRAM ATSPI_CLIENT
set -euo pipefail

program=$1
client=$2

[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "FAIL: run this under with_atspi_bus.sh"; exit 1; }
source "$(dirname "$0")/program_test.sh"
require_tools Xvfb xdotool xwininfo /usr/bin/python3
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
  { echo "FAIL: python3-pyatspi is not installed (scripts/packages.txt)"; exit 1; }

start_xvfb "1280x800"

env -u LC_ALL -u LC_NUMERIC -u LC_MONETARY LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
  "$program" >"$work/program.log" 2>&1 &
program_pid=$!
window=$(window_of "$program_pid" '^Veltrane$') ||
  fail "the window titled Veltrane did not appear"
[ -n "$window" ] || fail "the window titled Veltrane did not appear"
# No window manager: the client's window is made active by hand.
activate() { xdotool windowfocus --sync "$1" 2>/dev/null || true; sleep 0.2; }
activate "$window"

client() {  # client ARG... : runs the client, its output in $out
  out=$(/usr/bin/python3 "$client" "$@" 2>"$work/client.err") ||
    fail "atspi_client.py $* failed: $(cat "$work/client.err")"
}
line() { sed -n "s/^$1: //p" <<<"$out" | head -n 1; }


client compute --amount 100000 --rate 6 --years 30
activate "$window"
xdotool key ctrl+k
window_of "$program_pid" '^Compare Offers' >/dev/null ||
  fail "the comparison of offers did not open"
# Qt maps more than one X window of that title; the comparison is the widest.
offers=
widest=0
for id in $(xdotool search --onlyvisible --pid "$program_pid" --name '^Compare Offers'); do
  width=$(xwininfo -id "$id" | sed -n 's/^ *Width: //p')
  if [ "${width:-0}" -gt "$widest" ]; then widest=$width; offers=$id; fi
done
activate "$offers"

# Every figure of offer A: its caption, its offer, and its name, which Orca
# speaks after the caption (never a label's description): offer and value.
client offers
for expected in 'Monthly payment | Offer A | Offer A, $599.55' 'Payments | Offer A | Offer A, 360' \
                'Total paid | Offer A | Offer A, $215,838.45' 'Total interest | Offer A | Offer A, $115,838.45' \
                'APR | Offer A | Offer A, 6.000%' 'APRC | Offer A | Offer A, 6.168%' \
                'Cost over 5 years | Offer A | Offer A, $29,027.37' \
                'Cost over the whole term | Offer A | Offer A, $115,838.45'; do
  grep -qxF "figure: $expected" <<<"$out" ||
    fail "no figure reads '$expected': $(grep figure <<<"$out" | tr '\n' '|')"
done

# Add Offer: the new column's first entry, spoken by its name.
client offers-add
[ "$(line focus)" = "Offer B loan amount" ] || fail "after Add Offer the focus is on '$(line focus)'"
grep -qxF "spoken: Offer B loan amount" <<<"$out" ||
  fail "Add Offer did not have 'Offer B loan amount' spoken: $(grep spoken <<<"$out" | tr '\n' '|')"
client offers
grep -qxF 'figure: Total paid | Offer B | Offer B, $215,838.45' <<<"$out" ||
  fail "offer B's total paid does not read as a figure: $(grep figure <<<"$out" | tr '\n' '|')"
grep -qxF 'caption: Total paid | Offer A, Offer B' <<<"$out" ||
  fail "the caption Total paid is not the label of both offers' figures: $(grep caption <<<"$out" | tr '\n' '|')"

# Typing B's years "15": the verdict of the "1" on the way is never spoken,
# the final one once, after the pause.
client offers-edit --entry "Offer B number of years" --text 1 --text 15
verdict=$(line verdict)
[[ "$verdict" == "Offer B costs the least: "* ]] || fail "the verdict reads '$verdict'"
spoken=$(grep -c 'cost' <<<"$(grep '^spoken: ' <<<"$out")" || true)
[ "$spoken" = 1 ] || fail "the verdict was spoken $spoken times: $(grep spoken <<<"$out" | tr '\n' '|')"
grep -qxF "spoken: $verdict" <<<"$out" ||
  fail "the final verdict '$verdict' was not spoken: $(grep spoken <<<"$out" | tr '\n' '|')"

# A fault typed in an offer's entry: spoken once the typing pauses, by the
# entry's name, before the verdict; its mending too.
client offers-edit --entry "Offer B upfront fee" --text a --text abc
faults=$(grep -c '^spoken: Offer B upfront fee: ' <<<"$out" || true)
[ "$faults" = 1 ] || fail "the fee's fault was spoken $faults times: $(grep spoken <<<"$out" | tr '\n' '|')"
grep -q '^spoken: Offer B upfront fee: .*abc' <<<"$out" ||
  fail "the fee's fault was spoken as: $(grep spoken <<<"$out" | tr '\n' '|')"
# Meanwhile B's figures are read as those of its previous entries, A's not.
client offers
grep -q '^figure: Total paid | Offer B | Offer B, \$[0-9,.]*, computed for its previous entries$' <<<"$out" ||
  fail "offer B's figure at fault reads: $(grep 'figure: Total paid' <<<"$out" | tr '\n' '|')"
grep -qxF 'figure: Total paid | Offer A | Offer A, $215,838.45' <<<"$out" ||
  fail "offer A's figure reads: $(grep 'figure: Total paid' <<<"$out" | tr '\n' '|')"
client offers-edit --entry "Offer B upfront fee" --text ""
grep -q '^spoken: Offer B upfront fee: corrected\.' <<<"$out" ||
  fail "the fee's mending was spoken as: $(grep spoken <<<"$out" | tr '\n' '|')"
client offers
grep -q '^figure: Total paid | Offer B | Offer B, \$[0-9,.]*$' <<<"$out" ||
  fail "offer B's figure mended reads: $(grep 'figure: Total paid' <<<"$out" | tr '\n' '|')"

# "Keep the loan for" at fault: spoken once the typing pauses, and its mending.
client offers-edit --entry "Keep the loan for, years" --text a --text abc
faults=$(grep -c '^spoken: Keep the loan for, years: ' <<<"$out" || true)
[ "$faults" = 1 ] || fail "the time kept's fault was spoken $faults times: $(grep spoken <<<"$out" | tr '\n' '|')"
grep -q '^spoken: Keep the loan for, years: .*abc' <<<"$out" ||
  fail "the time kept's fault was spoken as: $(grep spoken <<<"$out" | tr '\n' '|')"
client offers-edit --entry "Keep the loan for, years" --text 7
grep -q '^spoken: Keep the loan for, years: corrected\. Offer . costs the least over' <<<"$out" ||
  fail "the time kept's mending was spoken as: $(grep spoken <<<"$out" | tr '\n' '|')"

kill -0 "$program_pid" 2>/dev/null || fail "the program ended"
echo "PASS: the comparison's figures read by caption, offer and value, and as out of date while their offer's entries are at fault; Add Offer names its entry; the verdict is spoken once, when typing pauses, and an entry's fault and its mending, the time kept's too"
