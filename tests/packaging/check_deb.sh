#!/usr/bin/env bash
# Builds the .deb with CPack into a temporary directory and checks its control
# fields, its dependencies and the files it holds.
#
#   check_deb.sh CPACK CPACK_CONFIG
set -euo pipefail
cpack=$1
config=$2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$cpack" --config "$config" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log" >&2; fail "cpack failed"; }
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made ${#debs[@]} packages, not one"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
expect_field() {
  [ "$(field "$1")" = "$2" ] || fail "$1 is \"$(field "$1")\", not \"$2\""
}
expect_field Package veltrane
expect_field Version 1.0.0.0
expect_field Architecture "$(dpkg --print-architecture)"
field Maintainer | grep -Eq '^[^<]+ <[^>]+@[^>]+>$' || fail "Maintainer \"$(field Maintainer)\" is not a name and an address"
[ "$(field Description | head -n 1)" = "Monthly payment of a fixed-rate loan" ] ||
  fail "the description's first line is \"$(field Description | head -n 1)\""
[ "$(field Description | wc -l)" -ge 2 ] || fail "the description has no long text"

# The libraries come from dpkg-shlibdeps; the platform plugins are named by hand.
depends=$(field Depends | sed 's/, */\n/g' | sed 's/ .*//')
for package in qt6-qpa-plugins libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
  grep -qx "$package" <<<"$depends" || fail "Depends lacks $package: $(field Depends)"
done
grep -qx 'libicu[0-9]*' <<<"$depends" || fail "Depends lacks ICU: $(field Depends)"

app_id=org.veltrane.Veltrane
expected=$(sort <<LIST
./usr/bin/veltrane
./usr/share/applications/$app_id.desktop
./usr/share/icons/hicolor/16x16/apps/veltrane.png
./usr/share/icons/hicolor/32x32/apps/veltrane.png
./usr/share/metainfo/$app_id.metainfo.xml
LIST
)
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ { print $6 }' <<<"$listing" | sort)
diff <(echo "$expected") <(echo "$files") >&2 ||
  fail "the package's files differ from the expected ones (< expected, > packaged)"
grep -Eq '^-rwxr-xr-x root/root .* \./usr/bin/veltrane$' <<<"$listing" ||
  fail "usr/bin/veltrane is not an executable owned by root: $(grep usr/bin/veltrane <<<"$listing")"
echo "$(basename "$deb"): $(field Depends)"
