// Money as a fixed-point number: a signed 64-bit count of ten-thousandths.
//
//   Currency::FromCount(10000)          1.0000
//   Currency::FromCount(5995505)        599.5505
//   Currency::FromCount(-25000000)      -2500.0000
//   Currency::Max()                     922,337,203,685,477.5807  (2^63 - 1 counts)
//   Currency::Min()                     -922,337,203,685,477.5808 (-2^63 counts)
//
// Every value has exactly four decimals; there is no rounding inside the type.
// The conversions to and from text and doubles are the functions below it.
#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "calc/error.h"
#include "calc/internal/portable.h"
#include "calc/locale.h"

namespace veltrane {

class Currency {
 public:
  static constexpr std::int64_t kCountsPerUnit = 10000;

  constexpr Currency() = default;  // 0.0000
  static constexpr Currency FromCount(std::int64_t count) {
    Currency amount;
    amount.count_ = count;
    return amount;
  }
  static constexpr Currency Max() { return FromCount(std::numeric_limits<std::int64_t>::max()); }
  static constexpr Currency Min() { return FromCount(std::numeric_limits<std::int64_t>::min()); }

  constexpr std::int64_t count() const { return count_; }

  // The exact value in ASCII with all four decimals: "-2500.0000", "599.5505".
  std::string ToPlainDecimal() const;

  friend constexpr auto operator<=>(Currency, Currency) = default;

  // Money added and taken away, exactly. The one overflow policy for money:
  // a result beyond the range throws CalculationError kOutOfRange (the sum
  // written out as its text), so that no caller checks its own sums; one that
  // names the figure for a person does so with FigureInRange.
  friend Currency operator+(Currency a, Currency b) {
    std::int64_t sum = 0;
    if (portable::Overflows<portable::Arithmetic::kAdd>(a.count_, b.count_, sum)) ThrowBeyondRange(a, '+', b);
    return FromCount(sum);
  }
  friend Currency operator-(Currency a, Currency b) {
    std::int64_t difference = 0;
    if (portable::Overflows<portable::Arithmetic::kSubtract>(a.count_, b.count_, difference))
      ThrowBeyondRange(a, '-', b);
    return FromCount(difference);
  }
  Currency& operator+=(Currency b) { return *this = *this + b; }
  Currency& operator-=(Currency b) { return *this = *this - b; }

 private:
  [[noreturn]] VELTRANE_COLD static void ThrowBeyondRange(Currency a, char operation, Currency b);

  std::int64_t count_ = 0;
};

// What `compute` gives, where the money it adds and takes away stays in
// range; where it does not (kOutOfRange from Currency's operators),
// CalculationError `code` naming `figure` ("the total paid") and the entry to
// blame. For sums of money only: any other kOutOfRange would be renamed too.
template <typename Compute>
auto FigureInRange(ErrorCode code, Entry entry, std::string_view figure, Compute&& compute)
    -> decltype(compute()) {
  try {
    return compute();
  } catch (const CalculationError& error) {
    if (error.code() != ErrorCode::kOutOfRange) throw;
    ThrowError(code, entry, figure);
  }
}

// Text in the locale's way of writing numbers, or money as CurrencyText writes
// it (see number_reader.h), read exactly; a fifth decimal and beyond round half
// to even.
//   "1234.56789" -> 1234.5679    "1234.56785" -> 1234.5678    "$250,000.00" -> 250000.0000
//   "922337203685477.5807" -> Max()    "922337203685477.5808" throws kOutOfRange
// Throws kEmpty, kNotANumber or kOutOfRange, naming `entry`.
Currency ParseCurrency(std::string_view text, const Locale& locale, Entry entry = Entry::kNone);

namespace currency_internal {
// CurrencyToDouble for counts of 2^53 and beyond, which a double cannot hold exactly.
double LargeCountToDouble(std::int64_t count) noexcept;
}  // namespace currency_internal

// The double nearest the count divided by 10,000, ties to even, for every
// count; below 2^53 (900 billion units) it costs one division, inline here
// so that the formula's callers pay no call into the library for it
// (BM_CurrencyToDouble).
inline double CurrencyToDouble(Currency amount) noexcept {
  constexpr std::int64_t kExactInDouble = std::int64_t{1} << 53;
  const std::int64_t count = amount.count();
  // Below 2^53 the count is exact as a double, so the division rounds once.
  if (count > -kExactInDouble && count < kExactInDouble)
    return static_cast<double>(count) / static_cast<double>(Currency::kCountsPerUnit);
  return currency_internal::LargeCountToDouble(count);
}

// The count nearest the exact value of `value` times 10,000, ties to even:
//   599.5505251527454 -> 599.5505    0.00005 -> 0.0001 (the double lies above the half)
//   0.03125 -> 0.0312 (an exact tie)
// Throws kOutOfRange beyond the range or for infinity, kArithmeticFault for not-a-number.
Currency RoundToCurrency(double value, Entry what = Entry::kNone);

// The locale's money text for the amount, cut to the currency's decimals with
// halves rounded away from zero: 599.5505 -> "$599.55" (en_US), "599,55 €" (de_DE),
// -0.0049 -> "$0.00". Every text reads back through ParseCurrency to the amount
// it shows, but for the very largest amounts in a currency with no or three
// decimals, which round to a figure beyond the range (Max() is "￥922,337,203,685,478").
std::string CurrencyText(Currency amount, const Locale& locale);

}  // namespace veltrane
