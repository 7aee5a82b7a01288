#!/usr/bin/env bash
# Runs a command and passes only when it exits with status 0 AND a line of
# its standard output matches the extended regular expression; its output is
# shown either way. For CTest, whose PASS_REGULAR_EXPRESSION alone would pass
# a command that prints the line and then fails.
#
#   expect_line.sh REGEX COMMAND [ARG...]
set -uo pipefail
[ $# -ge 2 ] || { echo "usage: expect_line.sh REGEX COMMAND [ARG...]" >&2; exit 2; }
pattern=$1
shift

output=$("$@")
status=$?
printf '%s\n' "$output"
if [ "$status" -ne 0 ]; then
  echo "expect_line: $1 exited with status $status" >&2
  exit 1
fi
if ! grep -Eq -- "$pattern" <<<"$output"; then
  echo "expect_line: no line of $1's output matches $pattern" >&2
  exit 1
fi
