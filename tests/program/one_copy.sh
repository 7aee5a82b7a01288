#!/usr/bin/env bash
# Each shared room is in the process once: of the program and the libraries
# in its library folder, exactly one file defines each of the types and
# functions below, which calc, accessibility and the rate's entry hold and
# the rooms pass each other (an error type, a locale's formatter, the
# announcer's and the rate entry's meta-objects).
# A room linked into a library of its own again would define them there too.
#
#   one_copy.sh PROGRAM LIBRARY_FOLDER
set -euo pipefail
program=$1
folder=$2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

files=("$program" "$folder"/*.so)
[ ${#files[@]} -ge 6 ] || fail "the program's library folder $folder holds $((${#files[@]} - 1)) files, not its five libraries"
symbols=(
  "typeinfo for veltrane::CalculationError"
  "vtable for veltrane::CalculationError"
  "veltrane::Locale::money_formatter() const"
  "veltrane::ui::ScreenReaderAnnouncer::staticMetaObject"
  "veltrane::ui::SetAccessibleRole(QWidget&, veltrane::ui::AccessibleRole)"
  "veltrane::ui::RateEntry::staticMetaObject"
)
# What each file defines, whether exported or kept inside.
declare -A defines
for file in "${files[@]}"; do
  defines[$file]=$(nm -C --defined-only "$file" | cut -d' ' -f3-)
done
for symbol in "${symbols[@]}"; do
  defined_in=()
  for file in "${files[@]}"; do
    if grep -qxF "$symbol" <<<"${defines[$file]}"; then
      defined_in+=("$(basename "$file")")
    fi
  done
  [ ${#defined_in[@]} -eq 1 ] || fail "'$symbol' is defined in ${#defined_in[@]} files: ${defined_in[*]:-none}"
  echo "$symbol: ${defined_in[0]}"
done
echo "PASS: each of ${#symbols[@]} symbols of the shared rooms is defined once among ${#files[@]} files"
