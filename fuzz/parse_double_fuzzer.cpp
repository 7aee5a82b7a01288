// ParseDouble and ParseRate (the annual rate) on any text, in each fuzz
// locale. Input: byte 0 picks the locale and the way of writing; the rest is
// the text, and its first eight bytes are also taken as the bits of a double.
//
// Checked: a text gives a finite double or a CalculationError, nothing else;
// any finite double, written out in full the locale's way, reads back to the
// same double, sign of zero included; with "%" after it or in the locale's
// percent affixes ParseRate reads it as the number that means that percentage
// under the percentage rule (itself above 1, else a hundredth of it, exactly);
// a text ParseDouble reads, ParseRate reads to the same double, and a text
// only ParseRate reads holds a percent sign.
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "calc/internal/portable.h"
#include "calc/locale.h"
#include "calc/number_symbols.h"
#include "calc/number_text.h"
#include "calc/utf8.h"
#include "fuzz_locales.h"

namespace {

using veltrane::CalculationError;
using veltrane::fuzzing::FuzzLocale;
using veltrane::fuzzing::ShortestFixed;

bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

[[noreturn]] void Mismatch(const FuzzLocale& locale, const std::string& text, double value,
                           const std::string& got) {
  std::fprintf(stderr, "%s: \"%s\" should read as %a, gave %s\n", locale.name, text.c_str(), value,
               got.c_str());
  std::abort();
}

// `text` reads as `value`, as a rate where `as_rate`.
void CheckReads(const std::string& text, double value, bool as_rate, const FuzzLocale& locale) {
  try {
    const double read =
        as_rate ? veltrane::ParseRate(text, locale.locale) : veltrane::ParseDouble(text, locale.locale);
    if (!SameBits(read, value)) Mismatch(locale, text, value, ShortestFixed(read));
  } catch (const CalculationError& error) {
    Mismatch(locale, text, value, error.what());
  }
}

// The double nearest a plain decimal ("-0.9") divided by 100, by moving its
// point two places in its digits ("-0.009"); a result too small for a double
// is zero of its sign.
double HundredthOf(std::string decimal) {
  const bool negative = !decimal.empty() && decimal.front() == '-';
  if (negative) decimal.erase(0, 1);
  std::size_t point = decimal.find('.');
  if (point == std::string::npos) point = decimal.size();
  std::string digits = decimal.substr(0, point) + (point < decimal.size() ? decimal.substr(point + 1) : "");
  if (point < 3) digits.insert(0, 3 - point, '0'), point = 3;
  const std::string moved = digits.substr(0, point - 2) + "." + digits.substr(point - 2);
  double result = 0;
  const auto [end, error] = veltrane::portable::FromChars(moved.data(), moved.data() + moved.size(), result,
                                                          std::chars_format::fixed);
  if (error == std::errc::result_out_of_range) result = 0;
  else if (error != std::errc() || end != moved.data() + moved.size()) std::abort();
  return negative ? -result : result;
}

void CheckRoundTrip(double value, const FuzzLocale& locale, std::uint8_t style_bits) {
  if (!std::isfinite(value)) return;
  const std::string text =
      veltrane::fuzzing::WriteInLocale(ShortestFixed(value), locale.locale.number_symbols(),
                                       veltrane::fuzzing::WritingStyle::FromBits(style_bits));
  CheckReads(text, value, false, locale);
  CheckReads(text, value, true, locale);
  // As a percentage: what the number means without its sign under the rule
  // that a rate above 1 is a percentage.
  const double percentage = value > 1 ? value : HundredthOf(ShortestFixed(value));
  CheckReads(text + "%", percentage, true, locale);
  if (!std::signbit(value)) {
    // The written number carries no sign: the locale's positive percentage form fits it.
    const veltrane::Affixes& affixes = locale.locale.percent_affixes();
    const std::string in_affixes =
        veltrane::EncodeUtf8(affixes.positive_prefix) + text + veltrane::EncodeUtf8(affixes.positive_suffix);
    CheckReads(in_affixes, percentage, true, locale);
  }
}

bool HasPercentSign(std::string_view text) {
  return text.find('%') != std::string_view::npos || text.find("\u066A") != std::string_view::npos ||
         text.find("\uFF05") != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const FuzzLocale& locale = veltrane::fuzzing::PickLocale(data[0]);
  const std::uint8_t style_bits = static_cast<std::uint8_t>(data[0] >> 3);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  CheckRoundTrip(std::bit_cast<double>(veltrane::fuzzing::BitsFrom(data + 1, size - 1)), locale, style_bits);
  std::optional<double> plain;
  try {
    const double value = veltrane::ParseDouble(text, locale.locale, veltrane::Entry::kAnnualRate);
    if (!std::isfinite(value)) std::abort();
    CheckRoundTrip(value, locale, style_bits);
    plain = value;
  } catch (const CalculationError& error) {
    if (error.entry() != veltrane::Entry::kAnnualRate || error.text() != text) std::abort();
  }
  try {
    const double rate = veltrane::ParseRate(text, locale.locale, veltrane::Entry::kAnnualRate);
    if (!std::isfinite(rate)) std::abort();
    if (plain && !SameBits(rate, *plain)) std::abort();  // without a percent sign, the same reading
    if (!plain && !HasPercentSign(text)) std::abort();
  } catch (const CalculationError& error) {
    if (plain || error.entry() != veltrane::Entry::kAnnualRate || error.text() != text) std::abort();
  }
  return 0;
}
