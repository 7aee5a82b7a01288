#!/usr/bin/env bash
# The program's libraries are loaded only when needed, and the program copes
# where one cannot be:
# - the command line answers with Qt's GUI libraries unloadable (empty files
#   of their names first on LD_LIBRARY_PATH), where the window cannot open;
# - the window maps neither Qt Charts nor Qt OpenGL until Ctrl+D opens the
#   schedule, which brings Qt Charts in, and the schedule maps neither
#   libxlsxwriter nor the libcrypto it brings until a spreadsheet is saved;
# - a copy of the program whose schedule library is missing, is no library,
#   is another program's Qt plugin or Veltrane's from another build, says so
#   in an alert when Ctrl+D asks for the schedule and when Ctrl+K asks for the
#   comparison of offers, and the window goes on computing;
# - a copy without its window's start still computes, and says why the window
#   cannot open; one whose window library is another program's or another
#   build's says so and ends;
# and neither kind of stranger is loaded: its start-up code, which would end
# the process, never runs.
# Runs on its own Xvfb and, through with_atspi_bus.sh, its own accessibility
# bus, where the alerts are read.
#
#   with_atspi_bus.sh loaded_when_needed.sh PROGRAM WINDOW_LIBRARY ATSPI_CLIENT \
#     OTHER_BUILD_WINDOW OTHER_BUILD_SCHEDULE FOREIGN_PLUGIN
set -euo pipefail

program=$1
window_library=$2
client=$3
other_build_window=$4
other_build_schedule=$5
foreign_plugin=$6

[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "FAIL: run this under with_atspi_bus.sh"; exit 1; }
source "$(dirname "$0")/program_test.sh"
require_tools Xvfb xdotool /usr/bin/python3 realpath
start_xvfb "1280x800"

mkdir -m 700 "$work/runtime"
# en_US money and numbers.
environment=(env -u LC_ALL -u LC_NUMERIC -u LC_MONETARY LANG=C.UTF-8 QT_QPA_PLATFORM=xcb
             XDG_RUNTIME_DIR="$work/runtime")

# The command line, with Qt Gui, Widgets, Charts and OpenGL unloadable.
hidden=$work/hidden
mkdir "$hidden"
for library in Gui Widgets Charts OpenGL OpenGLWidgets; do : >"$hidden/libQt6$library.so.6"; done
out=$(LD_LIBRARY_PATH=$hidden "${environment[@]}" "$program" --amount 100000 --rate 6 --years 30 2>&1) ||
  fail "the command line failed without Qt's GUI libraries: $out"
[ "$out" = '$599.55' ] || fail "the command line without Qt's GUI libraries wrote '$out'"
# The same hiding keeps the window from opening, and the program says why.
status=0
out=$(LD_LIBRARY_PATH=$hidden timeout 20 "${environment[@]}" "$program" 2>&1) || status=$?
[ "$status" = 1 ] || fail "without Qt's GUI libraries the window's start ended with status $status: $out"
grep -q '^veltrane: the window cannot open: its library, .*/window\.so, could not be loaded (' <<<"$out" ||
  fail "without Qt's GUI libraries the window's start said: $out"

maps_have() {  # maps_have NAME : whether the program has a library NAME mapped
  grep -q "/lib$1\.so" "/proc/$program_pid/maps"
}
start_window() {  # start_window PROGRAM : its window in $window
  "${environment[@]}" "$1" >"$work/program.log" 2>&1 &
  program_pid=$!
  if ! window=$(window_of "$program_pid" '^Veltrane$'); then
    local state="still running"
    kill -0 "$program_pid" 2>/dev/null || state="ended"
    fail "the window titled Veltrane did not appear from $1 (the program $state; it wrote: $(cat "$work/program.log"))"
  fi
  focus_window
}
# There is no window manager to make the window active, and an inactive
# window has neither focused object nor keyboard; a desktop would activate it.
focus_window() {
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  sleep 0.2
}
stop_window() {
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=
}
client() {  # client ARG... : runs the client, its output in $out
  out=$(/usr/bin/python3 "$client" "$@" 2>"$work/client.err") || fail "atspi_client.py $* failed"
}
compute_sample() {  # compute_sample WHEN
  client compute --amount 100000 --rate 6 --years 30
  [ "$(tail -n 1 <<<"$out")" = '$599.55' ] || fail "$1 the result reads '$(tail -n 1 <<<"$out")'"
}

# The whole program: the schedule's libraries come in with the schedule.
start_window "$program"
compute_sample "in the whole program"
for library in Qt6Charts Qt6OpenGL; do
  ! maps_have "$library" || fail "the window maps lib$library.so before the schedule is asked for"
done
focus_window
xdotool key ctrl+d
for _ in $(seq 100); do
  maps_have Qt6Charts && break
  sleep 0.1
done
maps_have Qt6Charts || fail "Ctrl+D did not bring in Qt Charts"
window_of "$program_pid" '^Payment Schedule' >/dev/null ||
  fail "Ctrl+D did not open the schedule window"
for library in xlsxwriter crypto; do
  ! maps_have "$library" || fail "the schedule window maps lib$library.so before a spreadsheet is saved"
done
stop_window

# A copy of the program with its shared libraries and its window's, first
# with window libraries that are not its own.
tree=$work/tree
library_folder=$(dirname "$window_library")
folder=$(realpath --relative-to="$(dirname "$program")" "$library_folder")
mkdir -p "$tree/bin" "$tree/bin/$folder"
cp "$program" "$tree/bin/veltrane"
cp "$library_folder"/libveltrane-*.so "$library_folder"/window-start.so "$tree/bin/$folder/"
copied_window=$(realpath -m "$tree/bin/$folder/window.so")
# Without the window's start, the command line answers and the window says why it cannot open.
copied_start=$(realpath -m "$tree/bin/$folder/window-start.so")
mv "$copied_start" "$work/window-start.so"
out=$("${environment[@]}" "$tree/bin/veltrane" --amount 100000 --rate 6 --years 30 2>&1) ||
  fail "the command line failed without the window's start: $out"
[ "$out" = '$599.55' ] || fail "the command line without the window's start wrote '$out'"
status=0
out=$(timeout 20 "${environment[@]}" "$tree/bin/veltrane" 2>&1) || status=$?
[ "$status" = 1 ] || fail "without the window's start the program ended with status $status: $out"
[[ $out == "veltrane: the window cannot open: its library, $copied_start, could not be loaded ("*"No such file"*"); to compute without a window, see veltrane --help" ]] ||
  fail "without the window's start the program said: $out"
mv "$work/window-start.so" "$copied_start"
for case in other-build foreign; do
  reason="$copied_window is a Qt plugin, but not Veltrane's window library"
  if [ "$case" = other-build ]; then
    cp "$other_build_window" "$copied_window"
    reason="$copied_window is Veltrane's window library from another build (0000000000000000, where this program needs *)"
  else
    cp "$foreign_plugin" "$copied_window"
  fi
  status=0
  out=$(timeout 20 "${environment[@]}" "$tree/bin/veltrane" 2>&1) || status=$?
  [ "$status" = 1 ] || fail "with a window library from $case the start ended with status $status: $out"
  [[ $out == "veltrane: the window cannot open: its library, $copied_window, could not be loaded ("$reason"); to compute without a window, see veltrane --help" ]] ||
    fail "with a window library from $case the start said: $out"
done
cp "$window_library" "$copied_window"

# Then without its schedule library, with a file that is no library in its
# place, with a Qt plugin that is not the program's, with one that would end
# the process, and with the program's own from another build.
schedule_library=$(realpath -m "$tree/bin/$folder/schedule.so")
qt_plugin=$(ls /usr/lib/*/qt6/plugins/imageformats/libq*.so | head -n 1)
for case in missing broken qt-plugin foreign other-build; do
  reason='*'
  case $case in
    broken) echo "not a library" >"$schedule_library" ;;
    qt-plugin | foreign)
      cp "$qt_plugin" "$schedule_library"
      [ "$case" = foreign ] && cp "$foreign_plugin" "$schedule_library"
      reason="$schedule_library is a Qt plugin, but not Veltrane's schedule library" ;;
    other-build)
      cp "$other_build_schedule" "$schedule_library"
      reason="$schedule_library is Veltrane's schedule library from another build (0000000000000000, where this program needs *)" ;;
  esac
  start_window "$tree/bin/veltrane"
  compute_sample "without a schedule library ($case), before Ctrl+D,"
  focus_window
  xdotool key ctrl+d
  client alert
  alert=$(sed -n 's/^alert: //p' <<<"$out")
  [[ $alert == "The payment schedule cannot be shown: its library, $schedule_library, could not be loaded ("$reason")." ]] ||
    fail "Ctrl+D without a schedule library ($case) brought up: $alert"
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended without its schedule library ($case)"
  compute_sample "without a schedule library ($case), after Ctrl+D,"
  # The comparison of offers lives in the same library.
  focus_window
  xdotool key ctrl+k
  client alert
  alert=$(sed -n 's/^alert: //p' <<<"$out")
  [[ $alert == "The comparison of offers cannot be shown: its library, $schedule_library, could not be loaded ("$reason")." ]] ||
    fail "Ctrl+K without a schedule library ($case) brought up: $alert"
  compute_sample "without a schedule library ($case), after Ctrl+K,"
  stop_window
done
echo "PASS: the command line runs without Qt's GUI libraries, the schedule's come in with it," \
  "a window library not the program's is refused without running it," \
  "and a missing, broken, foreign or other build's schedule library is reported for the schedule and the offers while the window works on"
