// ParseSingle (the number of years) on any text, in each fuzz locale. Input:
// byte 0 picks the locale and the way of writing; the rest is the text, and
// its first four bytes are also taken as the bits of a single.
//
// Checked: a text gives a finite single or a CalculationError, nothing else;
// the single is the double the same text gives, narrowed, and the text fails
// as a single only where the double does or lies beyond the single's range;
// any finite single, written out the locale's way, reads back to itself.
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "calc/number_text.h"
#include "fuzz_locales.h"

namespace {

using veltrane::CalculationError;
using veltrane::ErrorCode;
using veltrane::fuzzing::FuzzLocale;
using veltrane::fuzzing::ShortestFixed;

[[noreturn]] void Fail(const FuzzLocale& locale, std::string_view text, const char* what) {
  std::fprintf(stderr, "%s: \"%.*s\": %s\n", locale.name, static_cast<int>(text.size()), text.data(), what);
  std::abort();
}

void CheckRoundTrip(float value, const FuzzLocale& locale, std::uint8_t style_bits) {
  if (!std::isfinite(value)) return;
  const std::string text =
      veltrane::fuzzing::WriteInLocale(ShortestFixed(value), locale.locale.number_symbols(),
                                       veltrane::fuzzing::WritingStyle::FromBits(style_bits));
  try {
    const float read = veltrane::ParseSingle(text, locale.locale);
    if (std::bit_cast<std::uint32_t>(read) != std::bit_cast<std::uint32_t>(value))
      Fail(locale, text, ("reads as " + ShortestFixed(read) + ", not " + ShortestFixed(value)).c_str());
  } catch (const CalculationError& error) {
    Fail(locale, text, error.what());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const FuzzLocale& locale = veltrane::fuzzing::PickLocale(data[0]);
  const std::uint8_t style_bits = static_cast<std::uint8_t>(data[0] >> 3);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  CheckRoundTrip(std::bit_cast<float>(static_cast<std::uint32_t>(
                     veltrane::fuzzing::BitsFrom(data + 1, std::min<std::size_t>(size - 1, 4)))),
                 locale, style_bits);

  std::optional<double> as_double;
  try {
    as_double = veltrane::ParseDouble(text, locale.locale);
  } catch (const CalculationError&) {
  }
  try {
    const float value = veltrane::ParseSingle(text, locale.locale, veltrane::Entry::kNumberOfYears);
    if (!std::isfinite(value)) Fail(locale, text, "read as a single that is not finite");
    if (!as_double ||
        std::bit_cast<std::uint32_t>(value) != std::bit_cast<std::uint32_t>(static_cast<float>(*as_double)))
      Fail(locale, text, "the single is not the double narrowed");
    CheckRoundTrip(value, locale, style_bits);
  } catch (const CalculationError& error) {
    if (error.entry() != veltrane::Entry::kNumberOfYears || error.text() != text)
      Fail(locale, text, "the error lost the text");
    if (as_double && (error.code() != ErrorCode::kOutOfRange ||
                      std::fabs(*as_double) <= static_cast<double>(std::numeric_limits<float>::max())))
      Fail(locale, text, "reads as a double in the single's range, but not as a single");
  }
  return 0;
}
