# Sourced by the tests of the real program, after `set -euo pipefail`:
#   require_tools TOOL...   fails unless each is installed
#   $work                   a scratch folder, removed at exit
#   program_pid, xvfb_pid   set them, and the program and Xvfb are ended at exit
#   fail MESSAGE...         reports, with what the AT-SPI client and the program said, and exits 1
#   start_xvfb WxH          a private Xvfb on a display it picks itself; exports DISPLAY,
#                           and QT_QPA_PLATFORM=xcb for every Qt program the test starts
#   type_sample             types 100000, 6 and 30 from the amount, Tab between them, as a person does
#   start_window PROGRAM [SCALE]
#                           starts PROGRAM on the display in C.UTF-8 at Qt's scale SCALE (1), its
#                           output in $work/program.log; sets program_pid, and window to the main
#                           window once shown, focused
#   second_window TITLE     sets opened to the program's other window once shown; fails unless it is titled TITLE
#   grab_inked SCREEN_GRAB SHOT WINDOW X Y W H
#                           saves WINDOW as the PNG SHOT once the rectangle X,Y,W,H of it has ink in it
#                           (within 5 s); false where it never has
#   closed WINDOW           whether WINDOW is gone from the screen within 5 s
#   window_of PID TITLE [S] prints the first visible window of PID whose title matches the
#                           regular expression TITLE, searched again every tenth of a second
#                           for up to S seconds (20); false, printing nothing, where none came

require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/packages.txt)"; exit 1; }
  done
}

work=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  [ -s "$work/client.err" ] && { echo "--- the AT-SPI client said:"; cat "$work/client.err"; }
  [ -s "$work/program.log" ] && { echo "--- the program's output:"; cat "$work/program.log"; }
  exit 1
}

# Xvfb writes the display number it picked to fd 3.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
    sleep 0.1
  done
  [ -s "$work/display" ] || fail "Xvfb gave no display number"
  export DISPLAY=":$(tr -d '\n' <"$work/display")"
  export QT_QPA_PLATFORM=xcb
}

# xdotool's --sync is not used: a search that meets a window going as it
# reads it (the program's own at start, a dialog closing) ends at once with an
# X error, which under load failed a test that would have found the window a
# moment later.
window_of() {
  local pid=$1 title=$2 deadline=$((SECONDS + ${3:-20})) found
  while :; do
    found=$(xdotool search --onlyvisible --pid "$pid" --name "$title" 2>/dev/null | head -n 1) || true
    if [ -n "$found" ]; then
      printf '%s\n' "$found"
      return 0
    fi
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

type_sample() {
  xdotool type --delay 20 "100000"
  xdotool key Tab
  xdotool type --delay 20 "6"
  xdotool key Tab
  xdotool type --delay 20 "30"
}

start_window() {
  mkdir -p -m 700 "$work/runtime"
  env -u LC_ALL -u LC_NUMERIC -u LC_MONETARY LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
    XDG_RUNTIME_DIR="$work/runtime" QT_SCALE_FACTOR="${2:-1}" "$1" >"$work/program.log" 2>&1 &
  program_pid=$!
  window=$(window_of "$program_pid" '^Veltrane$') || fail "the window titled Veltrane did not appear"
  xdotool windowfocus --sync "$window"
  sleep 0.3
}

second_window() {
  opened=
  for _ in $(seq 100); do
    opened=$(xdotool search --onlyvisible --pid "$program_pid" --name 'Veltrane$' 2>/dev/null | grep -vx "$window" | head -n 1) || true
    [ -n "$opened" ] && break
    sleep 0.1
  done
  [ -n "$opened" ] || fail "no window titled \"$1\" opened"
  local name
  name=$(xdotool getwindowname "$opened")
  [ "$name" = "$1" ] || fail "the window opened is titled \"$name\", not \"$1\""
}

grab_inked() {
  local screen_grab=$1 shot=$2 grabbed=$3
  shift 3
  for _ in $(seq 50); do
    "$screen_grab" "$shot" "$grabbed" --ink "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  "$screen_grab" "$shot" "$grabbed" --ink "$@"
}

closed() {
  for _ in $(seq 50); do
    xwininfo -id "$1" 2>/dev/null | grep -q IsViewable || return 0
    sleep 0.1
  done
  return 1
}
