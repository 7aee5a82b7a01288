#!/usr/bin/env bash
# Runs a command with an accessibility bus of its own, as a desktop session
# gives one to the screen reader and the programs it reads:
#
#   with_atspi_bus.sh COMMAND [ARG...]
#
# It starts a private D-Bus session bus, at-spi2-core's bus launcher (which
# starts the accessibility bus) and its registry, exports the session bus's
# address and turns Qt's accessibility on, runs COMMAND, stops everything it
# started, and exits with COMMAND's status. Neither X11 nor Wayland is needed:
# the accessibility bus is found through the session bus.
set -euo pipefail

[ $# -ge 1 ] || { echo "usage: $0 COMMAND [ARG...]" >&2; exit 2; }

launcher=/usr/libexec/at-spi-bus-launcher
registry=/usr/libexec/at-spi2-registryd
for tool in dbus-daemon dbus-send "$launcher" "$registry"; do
  command -v "$tool" >/dev/null ||
    { echo "FAIL: $tool is not installed (scripts/packages.txt)" >&2; exit 1; }
done

work=$(mktemp -d)
bus_pid=
launcher_pid=
registry_pid=
cleanup() {
  # The registry and the accessibility bus end with the launcher; each is
  # also stopped by its own id in case it did not.
  for pid in $registry_pid $launcher_pid; do kill "$pid" 2>/dev/null || true; done
  [ -s "$work/a11y_bus_pids" ] && while read -r pid; do kill "$pid" 2>/dev/null || true; done <"$work/a11y_bus_pids"
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() { echo "FAIL: $*" >&2; exit 1; }

# A private session bus, nothing of the caller's desktop.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/address" 2>"$work/bus.log" &
bus_pid=$!
for _ in $(seq 100); do
  [ -s "$work/address" ] && break
  kill -0 "$bus_pid" 2>/dev/null || { cat "$work/bus.log" >&2; fail "the session bus did not start"; }
  sleep 0.05
done
[ -s "$work/address" ] || fail "the session bus gave no address"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/address")
export DBUS_SESSION_BUS_ADDRESS
# The launcher owns org.a11y.Bus on the session bus and starts the
# accessibility bus; clients ask it for that bus's address.
# It is given a runtime directory of its own for that bus's socket; the
# command keeps the caller's (a Wayland compositor's socket may be there).
mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR="$work/runtime" "$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
launcher_pid=$!
a11y_address=
for _ in $(seq 100); do
  a11y_address=$(dbus-send --session --print-reply=literal --reply-timeout=1000 \
    --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' \n') || true
  [ -n "$a11y_address" ] && break
  kill -0 "$launcher_pid" 2>/dev/null || { cat "$work/launcher.log" >&2; fail "at-spi-bus-launcher ended"; }
  sleep 0.05
done
[ -n "$a11y_address" ] || fail "the accessibility bus did not start"
# The accessibility bus's own daemon is the launcher's child.
ps -o pid= --ppid "$launcher_pid" >"$work/a11y_bus_pids" 2>/dev/null || true

# The registry, which tells clients which applications are there and routes
# their events.
AT_SPI_BUS_ADDRESS=$a11y_address "$registry" >"$work/registry.log" 2>&1 &
registry_pid=$!
for _ in $(seq 100); do
  dbus-send --bus="$a11y_address" --print-reply --reply-timeout=1000 --dest=org.a11y.atspi.Registry \
    /org/a11y/atspi/accessible/root org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1 && break
  kill -0 "$registry_pid" 2>/dev/null || { cat "$work/registry.log" >&2; fail "at-spi2-registryd ended"; }
  sleep 0.05
done

# Qt exposes its widgets whether or not a screen reader has asked for them;
# GTK and the like load their bridge.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_ACCESSIBILITY=1
unset NO_AT_BRIDGE
# pyatspi and libatspi then find the bus through the session bus.
unset AT_SPI_BUS_ADDRESS

status=0
"$@" || status=$?
exit "$status"
