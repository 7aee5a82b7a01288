#include "calc/currency.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "calc/internal/icu_bridge.h"
#include "calc/internal/magnitude.h"
#include "calc/internal/number_reader.h"
#include "calc/internal/portable.h"

namespace veltrane {
namespace {

constexpr std::size_t kMostIntegerDigits = 15;  // 922,337,203,685,477
constexpr std::size_t kDecimals = 4;

// The count for a decimal written as digits, exactly: no double on the way, and
// no step that can overflow (15 integer digits and 4 decimals stay below 2^64).
std::optional<Currency> CountFromDigits(const DecimalDigits& digits) {
  std::string_view integer = digits.integer;
  integer.remove_prefix(std::min(integer.find_first_not_of('0'), integer.size()));
  if (integer.size() > kMostIntegerDigits) return std::nullopt;

  std::uint64_t magnitude = 0;
  for (char digit : integer) magnitude = magnitude * 10 + static_cast<unsigned>(digit - '0');
  const std::string_view fraction = digits.fraction;
  for (std::size_t i = 0; i < kDecimals; ++i)
    magnitude = magnitude * 10 + (i < fraction.size() ? static_cast<unsigned>(fraction[i] - '0') : 0);

  if (fraction.size() > kDecimals) {  // round half to even on what lies past the fourth decimal
    const char first_dropped = fraction[kDecimals];
    const bool above_half = fraction.find_first_not_of('0', kDecimals + 1) != std::string_view::npos;
    if (first_dropped > '5' || (first_dropped == '5' && (above_half || magnitude % 2 == 1))) ++magnitude;
  }

  return FromMagnitude(digits.negative, magnitude);
}

// A value too large for money, as a message may quote it: to 15 digits, so
// that one just past the range does not read as the bound itself
// ("-922337203685478", "7.72912312434382e+15").
std::string Approximately(double value) {
  if (std::isinf(value)) return value < 0 ? "minus infinity" : "infinity";
  std::array<char, 32> buffer;
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 15);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace

void Currency::ThrowBeyondRange(Currency a, char operation, Currency b) {
  ThrowError(ErrorCode::kOutOfRange, Entry::kNone,
             a.ToPlainDecimal() + ' ' + operation + ' ' + b.ToPlainDecimal());
}

std::string Currency::ToPlainDecimal() const {
  // Written from the right: four decimals, the point, the units, the sign.
  std::array<char, 32> buffer;
  char* start = buffer.data() + buffer.size();
  std::uint64_t rest = Magnitude(count_);
  for (std::size_t i = 0; i < kDecimals; ++i, rest /= 10) *--start = static_cast<char>('0' + rest % 10);
  *--start = '.';
  do {
    *--start = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (count_ < 0) *--start = '-';
  return std::string(start, buffer.data() + buffer.size());
}

Currency ParseCurrency(std::string_view text, const Locale& locale, Entry entry) {
  const auto amount = CountFromDigits(ReadAmount(text, locale, entry));
  if (!amount) ThrowError(ErrorCode::kOutOfRange, entry, text);
  return *amount;
}

double currency_internal::LargeCountToDouble(std::int64_t count) noexcept {
  // The count itself would round first. Divide exactly instead: the
  // quotient of count × 2^64 has over 100 bits, with a last bit set where the
  // division leaves a remainder, so that converting it rounds once, correctly.
  using Wide = portable::Uint128;
  const Wide scaled = Wide(Magnitude(count)) << 64;
  constexpr auto kDivisor = static_cast<std::uint64_t>(Currency::kCountsPerUnit);
  const Wide quotient = scaled / kDivisor;
  const bool inexact = scaled % kDivisor != 0;
  const double value = std::ldexp(static_cast<double>(quotient | Wide{inexact}), -64);
  return count < 0 ? -value : value;
}

Currency RoundToCurrency(double value, Entry what) {
  if (std::isnan(value)) ThrowError(ErrorCode::kArithmeticFault, what);
  // Well past the range, and infinity: no need to write out the digits.
  if (!(std::fabs(value) < 1e16)) ThrowError(ErrorCode::kOutOfRange, what, Approximately(value));

  // value = m × 2^e exactly, with m a 53-bit integer; the count is m × 10,000 × 2^e,
  // that is (m × 625) × 2^(e + 4), rounded half to even: exact, in 64-bit integers.
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);  // [0.5, 1) × 2^exponent
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const std::uint64_t scaled = mantissa * 625;  // below 2^63
  const int shift = exponent - 53 + 4;
  std::uint64_t magnitude = 0;
  const std::uint64_t limit = std::signbit(value) ? kMostNegativeMagnitude : kMostNegativeMagnitude - 1;
  if (shift >= 0) {
    if (scaled > (limit >> shift)) ThrowError(ErrorCode::kOutOfRange, what, Approximately(value));
    magnitude = scaled << shift;
  } else if (shift > -64) {
    const int right = -shift;
    magnitude = scaled >> right;
    const std::uint64_t rest = scaled & ((std::uint64_t{1} << right) - 1);
    const std::uint64_t half = std::uint64_t{1} << (right - 1);
    if (rest > half || (rest == half && magnitude % 2 == 1)) ++magnitude;
  }  // else below 2^63 × 2^-64, less than half a count: 0
  const std::optional<Currency> amount = FromMagnitude(std::signbit(value), magnitude);
  if (!amount) ThrowError(ErrorCode::kOutOfRange, what, Approximately(value));
  return *amount;
}

std::string CurrencyText(Currency amount, const Locale& locale) {
  return locale.money_formatter().Format(amount.ToPlainDecimal());
}

}  // namespace veltrane
