#!/usr/bin/env bash
# Installs the build tree with DESTDIR into a temporary directory and checks
# that the program, its manual page, desktop entry, icons and metainfo are
# where the desktop looks for them, and that they name each other rightly.
#
#   check_install.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build_dir=$2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root "$cmake" --install "$build_dir" --prefix /usr >"$root.log" 2>&1 ||
  { cat "$root.log" >&2; rm -f "$root.log"; fail "cmake --install failed"; }
rm -f "$root.log"

app_id=org.veltrane.Veltrane
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
sizes=(16 24 32 48 64 128 256)
icons=""
for size in "${sizes[@]}"; do
  icons+="usr/share/icons/hicolor/${size}x$size/apps/veltrane.png"$'\n'
done
expected=$(sort <<LIST
usr/bin/veltrane
usr/lib/$multiarch/veltrane/libveltrane-accessibility.so
usr/lib/$multiarch/veltrane/libveltrane-calc.so
usr/lib/$multiarch/veltrane/libveltrane-rate-entry.so
usr/lib/$multiarch/veltrane/schedule.so
usr/lib/$multiarch/veltrane/window-start.so
usr/lib/$multiarch/veltrane/window.so
usr/share/applications/$app_id.desktop
usr/share/doc/veltrane/changelog.gz
usr/share/doc/veltrane/copyright
${icons}usr/share/icons/hicolor/scalable/apps/veltrane.svg
usr/share/locale/ar/LC_MESSAGES/veltrane.mo
usr/share/locale/de/LC_MESSAGES/veltrane.mo
usr/share/locale/es/LC_MESSAGES/veltrane.mo
usr/share/locale/fr/LC_MESSAGES/veltrane.mo
usr/share/locale/he/LC_MESSAGES/veltrane.mo
usr/share/locale/ja/LC_MESSAGES/veltrane.mo
usr/share/man/man1/veltrane.1.gz
usr/share/metainfo/$app_id.metainfo.xml
LIST
)
installed=$(cd "$root" && find . ! -type d | sed 's|^\./||' | sort)
diff <(echo "$expected") <(echo "$installed") >&2 ||
  fail "the installed files differ from the expected ones (< expected, > installed)"

[ -x "$root/usr/bin/veltrane" ] || fail "usr/bin/veltrane is not executable"
file -b "$root/usr/bin/veltrane" | grep -q '^ELF ' || fail "usr/bin/veltrane is not a program"
# The program and its libraries find the shared ones in the library folder
# from where they are installed, whatever the build tree holds.
out=$(env -u LD_LIBRARY_PATH LANG=C.UTF-8 "$root/usr/bin/veltrane" --amount 100000 --rate 6 --years 30 2>&1) ||
  fail "the installed program does not run: $out"
[ "$out" = '$599.55' ] || fail "the installed program wrote '$out'"
for library in window-start window schedule; do
  unfound=$(env -u LD_LIBRARY_PATH ldd "$root/usr/lib/$multiarch/veltrane/$library.so" | grep -E 'not found|libveltrane-[a-z]*\.so => /[^ ]*' |
    grep -vF " => $root/usr/lib/$multiarch/veltrane/" || true)
  [ -z "$unfound" ] || fail "the installed $library.so does not find the shared libraries beside it: $unfound"
done
# Each theme icon is the size its directory names, with an alpha channel so
# that it sits on any background.
for size in "${sizes[@]}"; do
  png=$root/usr/share/icons/hicolor/${size}x$size/apps/veltrane.png
  file -b "$png" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA," ||
    fail "the ${size}x$size icon is not a $size x $size PNG with alpha: $(file -b "$png")"
done
svg=$root/usr/share/icons/hicolor/scalable/apps/veltrane.svg
file -b "$svg" | grep -q '^SVG Scalable Vector Graphics image' || fail "the scalable icon is not an SVG: $(file -b "$svg")"

desktop=$root/usr/share/applications/$app_id.desktop
desktop-file-validate "$desktop" || fail "the installed desktop entry does not validate"
value() { sed -n "s/^$1=//p" "$desktop"; }
[ -x "$root/usr/bin/$(value Exec)" ] || fail "Exec=$(value Exec) is not an installed program"
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$(value Icon).svg" ] ||
  fail "Icon=$(value Icon) is not an installed icon"
# Each shipped language's name and comment for the desktop's menus, and the
# program's name the same in all.
for language in $(grep -v '^#' "$(dirname "$0")/../../po/LINGUAS"); do
  [ -n "$(value "GenericName\\[$language\\]")" ] && [ -n "$(value "Comment\\[$language\\]")" ] ||
    fail "the desktop entry has no GenericName or Comment in $language"
done
[ -z "$(value 'Name\[[a-z]*\]')" ] || fail "the desktop entry translates the program's name"

metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $app_id.desktop"
grep -q "<binary>$(value Exec)</binary>" "$metainfo" || fail "the metainfo does not provide the program"
echo "installed as expected: $(echo "$installed" | wc -l) files"
