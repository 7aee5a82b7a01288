# Sourced by the tests of the real program, after `set -euo pipefail`:
#   require_tools TOOL...   fails unless each is installed
#   $work                   a scratch folder, removed at exit
#   program_pid, xvfb_pid   set them, and the program and Xvfb are ended at exit
#   fail MESSAGE...         reports, with what the AT-SPI client and the program said, and exits 1
#   start_xvfb WxH          a private Xvfb on a display it picks itself; exports DISPLAY,
#                           and QT_QPA_PLATFORM=xcb for every Qt program the test starts
#   type_sample             types 100000, 6 and 30 from the amount, Tab between them, as a person does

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

type_sample() {
  xdotool type --delay 20 "100000"
  xdotool key Tab
  xdotool type --delay 20 "6"
  xdotool key Tab
  xdotool type --delay 20 "30"
}
