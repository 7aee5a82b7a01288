# Sourced by the program tests: start_xvfb WIDTHxHEIGHT starts a private Xvfb
# on a display it picks itself (written to fd 3), sets xvfb_pid for the
# caller's cleanup and exports DISPLAY. The caller provides $work (a scratch
# folder) and fail (which reports and exits).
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
}
