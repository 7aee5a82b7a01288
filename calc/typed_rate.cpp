#include "calc/typed_rate.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace veltrane {
namespace {

// The digits before the point and those after it, read as one run without
// joining them: a rate is read at every computation.
class DigitRun {
 public:
  DigitRun(std::string_view integer, std::string_view fraction) : integer_(integer), fraction_(fraction) {}
  std::size_t size() const { return integer_.size() + fraction_.size(); }
  char operator[](std::size_t i) const {
    return i < integer_.size() ? integer_[i] : fraction_[i - integer_.size()];
  }

 private:
  std::string_view integer_;
  std::string_view fraction_;
};

}  // namespace

TypedRate TypedRate::FromManyDigits(bool negative, std::string_view integer, std::string_view fraction) {
  const DigitRun run(integer, fraction);
  std::size_t first = 0;
  while (first < run.size() && run[first] == '0') ++first;
  if (first == run.size()) return {};
  std::size_t end = run.size();  // past the last digit that is not 0
  while (run[end - 1] == '0') --end;
  TypedRate rate;
  rate.negative = negative;
  const std::size_t kept = std::min<std::size_t>(end - first, kMostDigits);
  for (std::size_t i = first; i < first + kept; ++i)
    rate.digits = rate.digits * 10 + static_cast<std::uint64_t>(run[i] - '0');
  rate.exponent = static_cast<int>(run.size() - (first + kept)) - static_cast<int>(fraction.size());
  if (first + kept < end) {
    // Half to even on what is dropped, whose last digit is not 0.
    const char dropped = run[first + kept];
    const bool above_half = dropped > '5' || (dropped == '5' && first + kept + 1 < end);
    if (above_half || (dropped == '5' && rate.digits % 2 == 1)) {
      ++rate.digits;
    } else if (rate.digits == PowerOfTen(kMostDigits - 1) && rate.exponent == 1 - kMostDigits) {
      // Above 1 as typed, yet rounded down to 1: the percentage rule is
      // decided on every digit, so keep the least 17-digit decimal above 1.
      ++rate.digits;
    }
  }
  for (; rate.digits % 10 == 0; rate.digits /= 10) ++rate.exponent;  // trailing zeros, and 99…9 rounded up
  return rate;
}

TypedRate TypedRate::Nearest(double value) {
  if (!std::isfinite(value) || value == 0) return {};
  // The shortest decimal that reads back to the double, as "d.ddde±XX".
  char text[32];
  const auto written =
      std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific);
  const std::string_view shown(text, static_cast<std::size_t>(written.ptr - text));
  const std::size_t e = shown.find('e');
  int exponent = 0;
  const char* from = text + e + 1 + (shown[e + 1] == '+' ? 1 : 0);
  std::from_chars(from, written.ptr, exponent);  // our own digits, "-05"
  // d.ddd × 10^exponent
  TypedRate rate =
      FromDigits(value<0, shown.substr(0, 1), e> 1 ? shown.substr(2, e - 2) : std::string_view());
  rate.exponent += exponent;
  return rate;
}

TypedRate TypedRate::AsFraction() const {
  TypedRate fraction = *this;
  if (IsPercentage()) fraction.exponent -= 2;
  return fraction;
}

}  // namespace veltrane
