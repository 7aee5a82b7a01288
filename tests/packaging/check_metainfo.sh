#!/usr/bin/env bash
# Validates the metainfo with appstreamcli at its most pedantic, offline, and
# fails on every note but the one this project keeps: its id,
# org.veltrane.Veltrane, has capitals, as the desktop entry's name and the
# window's app id, which it must equal, have.
#
#   check_metainfo.sh APPSTREAMCLI METAINFO
set -euo pipefail
appstreamcli=$1
metainfo=$2

status=0
report=$("$appstreamcli" validate --pedantic --no-net --no-color "$metainfo" 2>&1) || status=$?
notes=$(grep -E '^[EWIP]: ' <<<"$report" | grep -v ' cid-contains-uppercase-letter org\.veltrane\.Veltrane$' || true)
if [ "$status" -ne 0 ] || [ -n "$notes" ]; then
  echo "FAIL: appstreamcli validate (exit status $status):" >&2
  echo "$report" >&2
  exit 1
fi
echo "$report"
