#!/usr/bin/env bash
# Runs lintian on the .deb in DEB_DIR with every tag shown, the pedantic and
# informational ones too, and fails on any: each is mended in the package.
#
#   check_lintian.sh LINTIAN DEB_DIR
set -euo pipefail
lintian=$1
debs=("$2"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single .deb in $2" >&2; exit 1; }

status=0
# lintian warns on stderr that root runs it (CI does); that line says nothing
# of the package. A locale the machine has not generated would add perl's
# warnings: it runs in one every Debian system has.
report=$(LC_ALL=C.UTF-8 "$lintian" --display-info --pedantic --tag-display-limit 0 "${debs[0]}" 2>&1) || status=$?
report=$(grep -v '^running with root privileges is not recommended!$' <<<"$report" || true)
if [ -n "$report" ] || [ "$status" -ne 0 ]; then
  echo "FAIL: lintian (exit status $status) on $(basename "${debs[0]}"):" >&2
  echo "$report" >&2
  exit 1
fi
echo "lintian $("$lintian" --version | sed 's/^Lintian v//'): no tag on $(basename "${debs[0]}")"
