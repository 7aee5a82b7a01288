#!/usr/bin/env bash
# Checks expect_line.sh on commands that print the line or not, and exit with
# 0 or not: only both together pass.
set -uo pipefail
expect_line=$(dirname "$0")/expect_line.sh
pattern='^map_ms=[0-9.]+$'
failures=0

# name | command | expected status of expect_line.sh
while IFS='|' read -r name command expected; do
  "$expect_line" "$pattern" bash -c "$command" >/dev/null 2>&1
  actual=$?
  if [ "$actual" -ne "$expected" ]; then
    echo "FAIL $name: expect_line.sh gave $actual, wanted $expected" >&2
    failures=$((failures + 1))
  fi
done <<'CASES'
line and success|echo map_ms=1.5|0
line among others|echo start; echo map_ms=1.5; echo end|0
line then failure|echo map_ms=1.5; exit 1|1
line then killed|echo map_ms=1.5; kill -KILL $$|1
no line, success|echo map_ms=|1
nothing printed|true|1
line on stderr only|echo map_ms=1.5 >&2|1
CASES
[ "$failures" -eq 0 ] && echo "all cases pass"
exit $((failures > 0))
