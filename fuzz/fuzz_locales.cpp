/*
 * Maps fuzz input to locales, writing choices and bit patterns, so that the same bytes give the
 * same case. The locale tables are built on first call and kept; the monetary one is filled from
 * the plain one, and both reduce their byte by the same size, so one byte picks the same numeric
 * locale in either.
 */
#include "fuzz_locales.h"

#include <array>
#include <vector>

#include "calc/utf8.h"

namespace veltrane::fuzzing {

std::span<const FuzzLocale> FuzzLocales() {
  // Built once: a Locale reads ICU's data when it is made.
  static const std::array<FuzzLocale, 8> locales = {
      FuzzLocale{"en_US", Locale::FromName("en_US"), 2}, FuzzLocale{"de_DE", Locale::FromName("de_DE"), 2},
      FuzzLocale{"fr_FR", Locale::FromName("fr_FR"), 2}, FuzzLocale{"en_IN", Locale::FromName("en_IN"), 2},
      FuzzLocale{"ar_EG", Locale::FromName("ar_EG"), 2}, FuzzLocale{"de_CH", Locale::FromName("de_CH"), 2},
      FuzzLocale{"ja_JP", Locale::FromName("ja_JP"), 0}, FuzzLocale{"sv_SE", Locale::FromName("sv_SE"), 2},
  };
  return locales;
}

const FuzzLocale& PickLocale(std::uint8_t byte) {
  const auto locales = FuzzLocales();
  // The remainder lets any byte pick a locale: 10 gives index 2, fr_FR.
  return locales[byte % locales.size()];
}

const Locale& MonetaryLocale(std::uint8_t typed_in, unsigned currency) {
  static const char* const kMonetary[] = {"en_US", "ja_JP", "ar_KW", "de_DE"};
  static const std::vector<Locale> locales = [] {
    std::vector<Locale> made;
    for (const FuzzLocale& numeric : FuzzLocales())
      for (const char* monetary : kMonetary)
        made.push_back(Locale::FromNames(numeric.locale.numeric_id(), monetary));
    return made;
  }();
  // Each numeric locale holds a row of four, in the order of kMonetary, whose length the 4 must
  // match: typed_in 9 and currency 2 give 1 * 4 + 2 = 6, de_DE numbers with ar_KW money.
  return locales[(typed_in % FuzzLocales().size()) * 4u + currency % 4u];
}

// The top three bits are ignored: 5 and 0x25 both mean native digits and the locale's minus.
WritingStyle WritingStyle::FromBits(std::uint8_t bits) {
  WritingStyle style;
  style.native_digits = (bits & 1) != 0;
  style.grouped = (bits & 2) != 0;
  style.locale_minus = (bits & 4) != 0;
  style.trim_fraction = (bits & 8) != 0;
  style.plus_sign = (bits & 16) != 0;
  return style;
}

std::string WriteInLocale(std::string_view plain_decimal, const NumberSymbols& symbols, WritingStyle style) {
  const bool negative = plain_decimal.starts_with('-');
  if (negative) plain_decimal.remove_prefix(1);
  const std::size_t point = plain_decimal.find('.');
  // Without a point, find returns npos and substr takes the whole text.
  std::string_view integer = plain_decimal.substr(0, point);
  std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : plain_decimal.substr(point + 1);
  if (style.trim_fraction) {
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
  }

  const auto digit = [&](char c) {
    // Expects '0' to '9' only; another character would index outside the digits.
    return style.native_digits ? symbols.digits[static_cast<std::size_t>(c - '0')] : static_cast<char32_t>(c);
  };

  std::u32string written;
  if (negative) written += style.locale_minus && !symbols.minus_sign.empty() ? symbols.minus_sign : U"-";
  else if (style.plus_sign) written += U"+";

  // Groups counted from the decimal separator: the primary size first, then the secondary.
  const bool group = style.grouped && symbols.primary_group > 0 && !symbols.group_separator.empty();
  // With sizes 3 and 2, 1234567 is cut from the right into 567, 34 and 12, giving 12,34,567.
  std::size_t boundary_after = static_cast<std::size_t>(symbols.primary_group);
  std::u32string reversed;
  std::size_t in_group = 0;
  for (auto it = integer.rbegin(); it != integer.rend(); ++it) {
    // Tested before a digit is added, so a separator never comes first: 123 gets none.
    if (group && in_group == boundary_after) {
      // Appended backwards because the whole text is turned round below, which keeps a separator
      // of several characters in order.
      reversed.append(symbols.group_separator.rbegin(), symbols.group_separator.rend());
      in_group = 0;
      boundary_after = static_cast<std::size_t>(symbols.secondary_group);
    }
    reversed += digit(*it);
    ++in_group;
  }
  written.append(reversed.rbegin(), reversed.rend());

  if (!fraction.empty()) {
    written += symbols.decimal_separator;
    for (char c : fraction) written += digit(c);
  }
  return EncodeUtf8(written);
}

std::uint64_t BitsFrom(const std::uint8_t* data, std::size_t size) {
  std::uint64_t bits = 0;
  // Widened before the shift, which reaches 56 bits; bytes 01 02 give 0x0201, and absent bytes
  // stay zero.
  for (std::size_t i = 0; i < size && i < 8; ++i) bits |= std::uint64_t{data[i]} << (8 * i);
  return bits;
}

}  // namespace veltrane::fuzzing
