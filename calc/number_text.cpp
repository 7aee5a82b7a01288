#include "calc/number_text.h"

#include <charconv>
#include <cmath>

#include "calc/internal/number_reader.h"
#include "calc/internal/portable.h"

namespace veltrane {
namespace {

// The midpoint between the largest float and 2^128: from here on, narrowing rounds to infinity.
constexpr double kSingleOverflowThreshold = 0x1.ffffffp127;

bool HasNonZeroDigit(std::string_view digits) {
  return digits.find_first_not_of('0') != std::string_view::npos;
}

// The double nearest the digits; `text` and `entry` for the error.
double ToDouble(const DecimalDigits& digits, std::string_view text, Entry entry) {
  // The digits alone, in the one form from_chars reads the same everywhere.
  std::string joined;
  std::string_view ascii = digits.integer;
  if (digits.integer.empty() || !digits.fraction.empty()) {
    joined.reserve(digits.integer.size() + digits.fraction.size() + 2);
    joined += digits.integer.empty() ? std::string_view("0") : std::string_view(digits.integer);
    if (!digits.fraction.empty()) (joined += '.') += digits.fraction;
    ascii = joined;
  }

  double magnitude = 0;
  const auto [end, error] =
      portable::FromChars(ascii.data(), ascii.data() + ascii.size(), magnitude, std::chars_format::fixed);
  if (error == std::errc::result_out_of_range) {
    // from_chars says the same of a number too large and of one too small.
    if (HasNonZeroDigit(digits.integer)) ThrowError(ErrorCode::kOutOfRange, entry, text);
    magnitude = 0;
  } else if (error != std::errc() || end != ascii.data() + ascii.size()) {
    ThrowError(ErrorCode::kNotANumber, entry, text);
  }
  return digits.negative ? -magnitude : magnitude;
}

}  // namespace

double ParseDouble(std::string_view text, const Locale& locale, Entry entry) {
  return ToDouble(ReadPlainNumber(text, locale, entry), text, entry);
}

double ParseRate(std::string_view text, const Locale& locale, Entry entry) {
  return ReadRateAsTyped(text, locale, entry).value;
}

RateAsRead ReadRateAsTyped(std::string_view text, const Locale& locale, Entry entry) {
  DecimalDigits digits = ReadRate(text, locale, entry);
  RateAsRead rate{ToDouble(digits, text, entry),
                  TypedRate::FromDigits(digits.negative, digits.integer, digits.fraction)};
  if (!digits.percent_sign || rate.decimal.IsPercentage()) return rate;  // 6% is what 6 is
  // 0.9% is what 0.009 is: the last two integer digits go to the fraction.
  if (digits.integer.size() < 2) digits.integer.insert(0, 2 - digits.integer.size(), '0');
  digits.fraction.insert(0, digits.integer, digits.integer.size() - 2);
  digits.integer.resize(digits.integer.size() - 2);
  return {ToDouble(digits, text, entry),
          TypedRate::FromDigits(digits.negative, digits.integer, digits.fraction)};
}

float ParseSingle(std::string_view text, const Locale& locale, Entry entry) {
  const double value = ParseDouble(text, locale, entry);
  if (std::fabs(value) >= kSingleOverflowThreshold) ThrowError(ErrorCode::kOutOfRange, entry, text);
  return static_cast<float>(value);
}

}  // namespace veltrane
