// The locales every fuzzer runs in, and how a fuzzer writes a number the way
// one of them does, so that what it writes can be read back and compared.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "calc/locale.h"

namespace veltrane::fuzzing {

struct FuzzLocale {
  const char* name;
  Locale locale;
  int currency_digits;  // decimals its money text shows: 2, or 0 for yen
};

// en_US, de_DE, fr_FR, en_IN, ar_EG, de_CH, ja_JP, sv_SE; built on first use.
std::span<const FuzzLocale> FuzzLocales();

// The locale a byte picks.
const FuzzLocale& PickLocale(std::uint8_t byte);

// Numbers as PickLocale(typed_in) writes them, money in one of four currencies
// by `currency` (0 to 3): USD (en_US), JPY (ja_JP, no decimals), KWD (ar_KW,
// three), EUR (de_DE). Built on first use.
const Locale& MonetaryLocale(std::uint8_t typed_in, unsigned currency);

// Choices in writing a number, taken from the bits of a byte.
struct WritingStyle {
  bool native_digits = false;  // the locale's own digits instead of ASCII
  bool grouped = false;        // group separators where the locale groups
  bool locale_minus = false;   // the locale's minus sign instead of "-"
  bool trim_fraction = false;  // "12.5000" as "12.5", "12.0000" as "12"
  bool plus_sign = false;      // a leading "+" on a positive number

  static WritingStyle FromBits(std::uint8_t bits);
};

// An ASCII decimal ("-1234.5000", "0.001", "7") as `symbols` write numbers.
std::string WriteInLocale(std::string_view plain_decimal, const NumberSymbols& symbols, WritingStyle style);

// Up to eight bytes from `data`, little-endian, as a 64-bit pattern.
std::uint64_t BitsFrom(const std::uint8_t* data, std::size_t size);

// The shortest decimal that reads back as `value`, without an exponent.
template <typename Number>
std::string ShortestFixed(Number value) {
  std::array<char, 400> buffer;
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  if (result.ec != std::errc()) std::abort();
  return std::string(buffer.data(), result.ptr);
}

}  // namespace veltrane::fuzzing
