#!/usr/bin/env bash
# Checks the .deb in DEB_DIR: its control fields, its dependencies and
# recommendations, the files it holds, and that its changelog, copyright and
# manual page are in the forms Debian reads.
#
#   check_deb.sh DEB_DIR
set -euo pipefail
debs=("$1"/*.deb)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single .deb in $1"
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
[ "$(field Description | wc -l)" -ge 4 ] || fail "the description has no long text"
long_lines=$(field Description | awk 'length > 80')
[ -z "$long_lines" ] || fail "description lines longer than 80 columns: $long_lines"

# The libraries, Qt Charts and libxlsxwriter of the schedule's library among
# them, come from dpkg-shlibdeps; the platform plugins and the font the layout
# is checked with are named by hand.
names() { field "$1" | sed 's/, */\n/g' | sed 's/ .*//'; }
depends=$(names Depends)
for package in qt6-qpa-plugins fonts-dejavu-core libqt6charts6 libqt6widgets6 libqt6gui6 libqt6core6 libc6 libxlsxwriter4; do
  grep -qx "$package" <<<"$depends" || fail "Depends lacks $package: $(field Depends)"
done
grep -qx 'libicu[0-9]*' <<<"$depends" || fail "Depends lacks ICU: $(field Depends)"
for package in qt6-wayland qt6-translations-l10n fonts-ipafont-gothic; do
  grep -qx "$package" <<<"$(names Recommends)" || fail "Recommends lacks $package: $(field Recommends)"
done

app_id=org.veltrane.Veltrane
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
icons=""
for size in 16 24 32 48 64 128 256; do
  icons+="./usr/share/icons/hicolor/${size}x$size/apps/veltrane.png"$'\n'
done
expected=$(sort <<LIST
./usr/bin/veltrane
./usr/lib/$multiarch/veltrane/libveltrane-accessibility.so
./usr/lib/$multiarch/veltrane/libveltrane-calc.so
./usr/lib/$multiarch/veltrane/libveltrane-rate-entry.so
./usr/lib/$multiarch/veltrane/schedule.so
./usr/lib/$multiarch/veltrane/window-start.so
./usr/lib/$multiarch/veltrane/window.so
./usr/share/applications/$app_id.desktop
./usr/share/doc/veltrane/changelog.gz
./usr/share/doc/veltrane/copyright
${icons}./usr/share/icons/hicolor/scalable/apps/veltrane.svg
./usr/share/locale/ar/LC_MESSAGES/veltrane.mo
./usr/share/locale/de/LC_MESSAGES/veltrane.mo
./usr/share/locale/es/LC_MESSAGES/veltrane.mo
./usr/share/locale/fr/LC_MESSAGES/veltrane.mo
./usr/share/locale/he/LC_MESSAGES/veltrane.mo
./usr/share/locale/ja/LC_MESSAGES/veltrane.mo
./usr/share/man/man1/veltrane.1.gz
./usr/share/metainfo/$app_id.metainfo.xml
LIST
)
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ { print $6 }' <<<"$listing" | sort)
diff <(echo "$expected") <(echo "$files") >&2 ||
  fail "the package's files differ from the expected ones (< expected, > packaged)"
grep -Eq '^-rwxr-xr-x root/root .* \./usr/bin/veltrane$' <<<"$listing" ||
  fail "usr/bin/veltrane is not an executable owned by root: $(grep usr/bin/veltrane <<<"$listing")"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
doc=$root/usr/share/doc/veltrane

# The changelog's latest entry is this version; compressed files carry no
# name or time, so that every build gives the same bytes.
latest=$(zcat "$doc/changelog.gz" | head -n 1)
[[ $latest == "veltrane ($(field Version)) "* ]] ||
  fail "the changelog's latest entry is \"$latest\", not version $(field Version)"
for gz in "$doc/changelog.gz" "$root/usr/share/man/man1/veltrane.1.gz"; do
  file -b "$gz" | grep -q 'max compression' || fail "$gz is not compressed with gzip -9: $(file -b "$gz")"
  if file -b "$gz" | grep -Eq 'was "|last modified'; then
    fail "$gz keeps a name or a time: $(file -b "$gz")"
  fi
done
zcat "$root/usr/share/man/man1/veltrane.1.gz" | grep -q '^\.TH VELTRANE 1 ' ||
  fail "the manual page is not a section 1 page of veltrane"

head -n 1 "$doc/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
grep -qx 'License: GPL-3.0-or-later' "$doc/copyright" || fail "the copyright file does not name GPL-3.0-or-later"
grep -q '/usr/share/common-licenses/GPL-3' "$doc/copyright" || fail "the copyright file does not point to the licence text"
echo "$(basename "$deb"): Depends: $(field Depends); Recommends: $(field Recommends)"
