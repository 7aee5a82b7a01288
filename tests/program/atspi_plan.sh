#!/usr/bin/env bash
# The schedule's plan and summary as a screen reader meets them from the
# keyboard: the real program on its own Xvfb and, through with_atspi_bus.sh,
# its own accessibility bus; keys typed with xdotool, the events and the
# objects read through AT-SPI (atspi_client.py). Checks that an entry's focus
# reaches the bridge before its caret (Qt 6.4 sends the caret first, and Orca
# then says nothing); that each plan field's name and its caption agree; that
# Alt+L and Alt+T check their button before it is focused, the group being
# one Tab stop at its checked button; that the summary is one Tab stop, a
# group named Summary whose lines Up, Down and End read, caption then values;
# that a field's fault is spoken once the typing pauses, and its mending; and
# that the summary's lines are read as out of date while a field is at fault;
# and that Alt+W chooses what the table's rows are, the choice spoken.
#
#   with_atspi_bus.sh atspi_plan.sh PROGRAM ATSPI_CLIENT
set -euo pipefail

program=$1
client=$2

[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "FAIL: run this under with_atspi_bus.sh"; exit 1; }
source "$(dirname "$0")/program_test.sh"
require_tools Xvfb xdotool /usr/bin/python3
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
  { echo "FAIL: python3-pyatspi is not installed (scripts/packages.txt)"; exit 1; }

start_xvfb 1280x1024
start_window "$program"

client() {  # client ARG... : runs the client, its output in $out
  out=$(/usr/bin/python3 "$client" "$@" 2>"$work/client.err") ||
    fail "atspi_client.py $* failed: $(cat "$work/client.err")"
}
line() {  # line PREFIX : the text after "PREFIX: " in the client's output
  sed -n "s/^$1: //p" <<<"$out" | head -n 1
}
# first_event TYPE NAME DETAIL : the number of the first event line of TYPE
# from the object NAME with detail1 DETAIL, or "none"
first_event() {
  grep '^event: ' <<<"$out" | grep -n -F "type=$1 | role=" | grep -F "| name=$2 |" |
    grep -F "| detail1=$3 |" | head -n 1 | cut -d: -f1 | grep . || echo none
}
# focus_first NAME WHAT : the focus of the entry NAME reached the bridge before its caret
focus_first() {
  local focus caret
  focus=$(first_event object:state-changed:focused "$1" 1)
  caret=$(first_event object:text-caret-moved "$1" 0)
  [ "$focus" != none ] || fail "$2: no focus event for '$1'"
  [ "$caret" = none ] || [ "$focus" -lt "$caret" ] ||
    fail "$2: the caret of '$1' reached the bridge before its focus (events $caret and $focus)"
}

# The first Tab into the empty rate: its focus first.
xdotool type --delay 20 "100000"
client keys --window Veltrane Tab
[ "$(line focus)" = "text: Annual Rate" ] || fail "Tab went to '$(line focus)', not the rate"
focus_first "Annual Rate" "Tab into the empty rate"
xdotool type --delay 20 "6"
xdotool key Tab
xdotool type --delay 20 "30"
xdotool key Tab space
sleep 0.3
xdotool key ctrl+d
second_window "Payment Schedule – Veltrane"
schedule="Payment Schedule – Veltrane"
sleep 1

# A plan field reached by its caption's shortcut: its focus first too.
client keys --window "$schedule" alt+m
[ "$(line focus)" = "text: Extra every month, amount" ] || fail "Alt+M went to '$(line focus)'"
focus_first "Extra every month, amount" "Alt+M"

# Each plan field named as its caption reads, the whole name.
client fields --window "$schedule"
for name in "Extra every month, amount" "Extra every month, from payment" \
            "Extra every year, amount" "Extra every year, from payment"; do
  grep -qxF "field: $name | label: $name" <<<"$out" ||
    fail "the field '$name' is not labelled by its own name: $(grep '^field' <<<"$out" | tr '\n' '|')"
done

# Alt+L and Alt+T: the button checked before it has the focus, so that it is
# spoken checked; then Tab leaves the group, and Shift+Tab comes back to the
# checked button.
for case in "alt+l|Extra payments lower the payment" "alt+t|Extra payments shorten the term"; do
  key=${case%%|*}
  name=${case#*|}
  client keys --window "$schedule" "$key"
  [ "$(line focus)" = "radio button: $name" ] || fail "$key went to '$(line focus)', not '$name'"
  [ "$(line checked)" = yes ] || fail "$key left '$name' unchecked"
  checked=$(first_event object:state-changed:checked "$name" 1)
  focused=$(first_event object:state-changed:focused "$name" 1)
  [ "$checked" != none ] && [ "$focused" != none ] && [ "$checked" -lt "$focused" ] ||
    fail "$key: '$name' was focused (event $focused) before it was checked (event $checked)"
done

# Tab from the checked button: past the other, to the button that opens the
# home costs, then into the summary, a group named Summary read line by
# line, caption then value.
client keys --window "$schedule" Tab
[ "$(line focus)" = "push button: Home costs…" ] ||
  fail "Tab from the radio buttons went to '$(line focus)', not the home costs' button"
client keys --window "$schedule" Tab
[ "$(line focus-group)" = "panel: Summary" ] ||
  fail "Tab from the radio buttons went to '$(line focus)' in '$(line focus-group)', not the summary"
read_line() { echo "$(line focus-label) = $(line focus)"; }
[ "$(read_line)" = 'Loan amount = label: $100,000.00' ] || fail "the summary's first line reads '$(read_line)'"
client keys --window "$schedule" Down
[ "$(read_line)" = 'Annual rate = label: 6%' ] || fail "Down read '$(read_line)', not the annual rate"
client keys --window "$schedule" End
[ "$(read_line)" = 'Total interest = label: $115,838.45' ] || fail "End read '$(read_line)', not the total interest"
client keys --window "$schedule" Tab
[ "$(line focus-group)" != "panel: Summary" ] || fail "Tab stayed in the summary: '$(read_line)'"
client keys --window "$schedule" shift+Tab
[ "$(read_line)" = 'Total interest = label: $115,838.45' ] ||
  fail "Shift+Tab came back to '$(read_line)', not the line read last"
client keys --window "$schedule" shift+Tab
[ "$(line focus)" = "push button: Home costs…" ] ||
  fail "Shift+Tab from the summary went to '$(line focus)', not the home costs' button"
client keys --window "$schedule" shift+Tab
[ "$(line focus)|$(line checked)" = "radio button: Extra payments shorten the term|yes" ] ||
  fail "Shift+Tab from the home costs' button went to '$(line focus)' ($(line checked) checked), not the checked button"

# A fault typed a letter at a time: spoken once, after the typing, with the
# field's name and what was typed; its mending spoken too, then the savings.
client type --window "$schedule" --field "Extra every year, amount" a ab abc
spoken=$(grep -c '^spoken: ' <<<"$out" || true)
[ "$spoken" = 1 ] || fail "the fault was spoken $spoken times: $(tr '\n' '|' <<<"$out")"
grep -q '^spoken: [0-9]*: Extra every year, amount: .*abc.* cannot be read' <<<"$out" ||
  fail "the fault was spoken as: $out"
client type --window "$schedule" --field "Extra every year, amount" 1000
[ "$(grep -c '^spoken: ' <<<"$out" || true)" = 1 ] || fail "the mending was spoken as: $(tr '\n' '|' <<<"$out")"
grep -q '^spoken: [0-9]*: Extra every year, amount: corrected\. Interest saved ' <<<"$out" ||
  fail "the mending was spoken as: $out"

# With an extra, a line compares: both values, each with its column.
client keys --window "$schedule" alt+t Tab Tab End Up Up Up
grep -q '^Total paid = label: Without extras \$[0-9,.]*, with extras \$[0-9,.]*$' <<<"$(read_line)" ||
  fail "the last line compared reads '$(read_line)'"

# While a field is at fault, the lines the plan decides are read as out of
# date (Orca speaks a label's name, not its description), and only then.
stale='Computed for the last plan that could be read.'
client type --window "$schedule" --field "Extra every year, amount" abc
client keys --window "$schedule" alt+t Tab Tab End Up Up Up
grep -q "^Total paid = label: Without extras \$[0-9,.]*, with extras \$[0-9,.]*\. $stale\$" <<<"$(read_line)" ||
  fail "at fault, the last line compared reads '$(read_line)'"
client type --window "$schedule" --field "Extra every year, amount" 1000
client keys --window "$schedule" alt+t Tab Tab End Up Up Up
grep -q "^Total paid = label: Without extras \$[0-9,.]*, with extras \$[0-9,.]*\$" <<<"$(read_line)" ||
  fail "mended, the last line compared reads '$(read_line)'"

# Alt+W reaches the rows' chooser, labelled Show (its name is its choice); Down shows a row a calendar
# year, spoken with the count of rows; Tab reaches the table, named for its rows.
client keys --window "$schedule" alt+w Down
[ "$(line focus)|$(line focus-label)" = "combo box: Each calendar year|Show:" ] ||
  fail "Alt+W Down went to '$(line focus)', labelled '$(line focus-label)', not the rows' chooser at calendar years"
grep -q '| spoken=A row a calendar year, [0-9]* rows\.$' <<<"$out" ||
  fail "choosing calendar years was spoken as: $(grep -o 'spoken=[^|]*$' <<<"$out" | tr '\n' '|')"
client keys --window "$schedule" Tab
[ "$(line focus)" = "table: Payment schedule, a row a calendar year" ] ||
  fail "Tab from the chooser went to '$(line focus)', not the table of calendar years"

kill -0 "$program_pid" 2>/dev/null || fail "the program ended"
echo "PASS: the plan's entries, radio buttons, faults and summary read as a screen reader needs them"
