#!/usr/bin/env bash
# Runs a long command and, while it runs, prints a line at least every 10 s:
# how long it has run and, where the command says, how far it has come. The
# command is told where to say it in PROGRESS_FILE: its last line is shown.
#
#   scripts/with_progress.sh LABEL COMMAND [ARG...]
#
# The command's exit status is this script's. The lines go to stderr, so that
# they never fall inside the command's own output.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: with_progress.sh LABEL COMMAND [ARG...]" >&2; exit 2; }
label=$1
shift

PROGRESS_FILE=$(mktemp)
export PROGRESS_FILE
trap 'rm -f "$PROGRESS_FILE"' EXIT

"$@" &
pid=$!
started=$SECONDS
next=10
while kill -0 "$pid" 2>/dev/null; do
  sleep 0.2
  if [ $((SECONDS - started)) -ge "$next" ] && kill -0 "$pid" 2>/dev/null; then
    status=$(tail -n 1 "$PROGRESS_FILE")
    echo "$label: $((SECONDS - started)) s${status:+, $status}" >&2
    next=$((next + 10))
  fi
done
wait "$pid"
