// ParseCurrency on any text, in each fuzz locale. Input: byte 0 picks the
// locale and the way of writing; the rest is the text, and its first eight
// bytes are also taken as the count of a Currency.
//
// Checked: a text gives a Currency or a CalculationError, nothing else (any
// other exception ends the fuzzer); a Currency written as a plain decimal the
// locale's way reads back to the same count; the money text CurrencyText
// writes reads back to the amount it shows.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/currency.h"
#include "fuzz_locales.h"

namespace {

using veltrane::CalculationError;
using veltrane::Currency;
using veltrane::ErrorCode;
using veltrane::fuzzing::FuzzLocale;

[[noreturn]] void Fail(const char* what, const FuzzLocale& locale, const std::string& text,
                       std::int64_t expected, const std::string& got) {
  std::fprintf(stderr, "%s in %s: \"%s\" should read as count %lld, gave %s\n", what, locale.name,
               text.c_str(), static_cast<long long>(expected), got.c_str());
  std::abort();
}

std::string Outcome(std::string_view text, const FuzzLocale& locale) {
  try {
    return "count " + std::to_string(veltrane::ParseCurrency(text, locale.locale).count());
  } catch (const CalculationError& error) {
    return std::string("error: ") + error.what();
  }
}

void ExpectReadsAs(const char* what, const std::string& text, const FuzzLocale& locale,
                   std::int64_t expected) {
  try {
    if (veltrane::ParseCurrency(text, locale.locale).count() == expected) return;
  } catch (const CalculationError&) {
  }
  Fail(what, locale, text, expected, Outcome(text, locale));
}

// The count rounded to the currency's decimals, halves away from zero, as the
// money text shows it; false where that lies beyond the range.
bool ShownCount(std::int64_t count, int currency_digits, std::int64_t& shown) {
  // The compiler's own 128 bits, not calc/internal/portable.h: an oracle apart from the code it checks.
  __extension__ using Wide = __int128;
  Wide step = 1;
  for (int i = currency_digits; i < 4; ++i) step *= 10;
  const Wide value = count;
  const Wide magnitude = value < 0 ? -value : value;
  const Wide rounded = (magnitude + step / 2) / step * step;
  const Wide result = value < 0 ? -rounded : rounded;
  if (result > INT64_MAX || result < INT64_MIN) return false;
  shown = static_cast<std::int64_t>(result);
  return true;
}

void CheckRoundTrips(Currency amount, const FuzzLocale& locale, std::uint8_t style_bits) {
  const auto style = veltrane::fuzzing::WritingStyle::FromBits(style_bits);
  const std::string plain =
      veltrane::fuzzing::WriteInLocale(amount.ToPlainDecimal(), locale.locale.number_symbols(), style);
  ExpectReadsAs("plain decimal", plain, locale, amount.count());

  const std::string money = veltrane::CurrencyText(amount, locale.locale);
  std::int64_t shown = 0;
  if (ShownCount(amount.count(), locale.currency_digits, shown)) {
    ExpectReadsAs("money text", money, locale, shown);
    return;
  }
  // Yen show Max() as 922,337,203,685,478: an amount the type cannot hold.
  try {
    const Currency read = veltrane::ParseCurrency(money, locale.locale);
    Fail("money text beyond the range", locale, money, 0, "count " + std::to_string(read.count()));
  } catch (const CalculationError& error) {
    if (error.code() != ErrorCode::kOutOfRange)
      Fail("money text beyond the range", locale, money, 0, error.what());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const FuzzLocale& locale = veltrane::fuzzing::PickLocale(data[0]);
  const std::uint8_t style_bits = static_cast<std::uint8_t>(data[0] >> 3);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  CheckRoundTrips(
      Currency::FromCount(static_cast<std::int64_t>(veltrane::fuzzing::BitsFrom(data + 1, size - 1))), locale,
      style_bits);
  try {
    CheckRoundTrips(veltrane::ParseCurrency(text, locale.locale), locale, style_bits);
  } catch (const CalculationError& error) {
    // The error keeps the text as typed and says what is wrong with it.
    if (error.text() != text || std::string_view(error.what()).empty()) std::abort();
  }
  return 0;
}
