// ParseDouble (the annual rate) on any text, in each fuzz locale. Input: byte 0
// picks the locale and the way of writing; the rest is the text, and its first
// eight bytes are also taken as the bits of a double.
//
// Checked: a text gives a finite double or a CalculationError, nothing else;
// any finite double, written out in full the locale's way, reads back to the
// same double, sign of zero included.
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/number_text.h"
#include "fuzz_locales.h"

namespace {

using veltrane::CalculationError;
using veltrane::fuzzing::FuzzLocale;
using veltrane::fuzzing::ShortestFixed;

void CheckRoundTrip(double value, const FuzzLocale& locale, std::uint8_t style_bits) {
  if (!std::isfinite(value)) return;
  const std::string text = veltrane::fuzzing::WriteInLocale(
      ShortestFixed(value), locale.locale.number_symbols(), veltrane::fuzzing::WritingStyle::FromBits(style_bits));
  std::string got;
  try {
    const double read = veltrane::ParseDouble(text, locale.locale);
    if (std::bit_cast<std::uint64_t>(read) == std::bit_cast<std::uint64_t>(value)) return;
    got = ShortestFixed(read);
  } catch (const CalculationError& error) {
    got = error.what();
  }
  std::fprintf(stderr, "%s: \"%s\" should read as %a, gave %s\n", locale.name, text.c_str(), value, got.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const FuzzLocale& locale = veltrane::fuzzing::PickLocale(data[0]);
  const std::uint8_t style_bits = static_cast<std::uint8_t>(data[0] >> 3);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  CheckRoundTrip(std::bit_cast<double>(veltrane::fuzzing::BitsFrom(data + 1, size - 1)), locale, style_bits);
  try {
    const double value = veltrane::ParseDouble(text, locale.locale, veltrane::Entry::kAnnualRate);
    if (!std::isfinite(value)) std::abort();
    CheckRoundTrip(value, locale, style_bits);
  } catch (const CalculationError& error) {
    if (error.entry() != veltrane::Entry::kAnnualRate || error.text() != text) std::abort();
  }
  return 0;
}
