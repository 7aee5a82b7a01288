#include "calc/typed_rate.h"

#include <charconv>
#include <cmath>
#include <string>

namespace veltrane {
namespace {

// The decimal of ASCII digits with `exponent`, leading and trailing zeros
// dropped, rounded half to even to kMostDigits.
TypedRate FromSignificant(bool negative, std::string_view all, int exponent) {
  const std::size_t first = all.find_first_not_of('0');
  if (first == std::string_view::npos) return {};
  all.remove_prefix(first);
  const std::size_t last = all.find_last_not_of('0');
  exponent += static_cast<int>(all.size() - 1 - last);
  all.remove_suffix(all.size() - 1 - last);
  TypedRate rate;
  rate.negative = negative;
  const std::size_t kept = std::min<std::size_t>(all.size(), TypedRate::kMostDigits);
  for (std::size_t i = 0; i < kept; ++i)
    rate.digits = rate.digits * 10 + static_cast<std::uint64_t>(all[i] - '0');
  rate.exponent = exponent + static_cast<int>(all.size() - kept);
  if (kept < all.size()) {
    // The rest is not all zeros (the last digit is not 0): above half, or half exactly.
    const bool above_half = all[kept] > '5' || (all[kept] == '5' && kept + 1 < all.size());
    if (above_half || (all[kept] == '5' && rate.digits % 2 == 1)) ++rate.digits;
  }
  for (; rate.digits % 10 == 0; rate.digits /= 10) ++rate.exponent;  // 99…9 rounded up
  return rate;
}

// The number of digits before the point: 1 for 6.1, 0 for 0.9, -1 for 0.09.
int IntegerDigits(const TypedRate& rate) {
  int count = 0;
  for (std::uint64_t d = rate.digits; d > 0; d /= 10) ++count;
  return count + rate.exponent;
}

}  // namespace

TypedRate TypedRate::FromDigits(bool negative, std::string_view integer, std::string_view fraction) {
  std::string all(integer);
  all += fraction;
  return FromSignificant(negative, all, -static_cast<int>(fraction.size()));
}

TypedRate TypedRate::Nearest(double value) {
  if (!std::isfinite(value) || value == 0) return {};
  // The shortest decimal that reads back to the double, as "d.ddde±XX".
  char text[32];
  const auto written =
      std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific);
  const std::string_view shown(text, static_cast<std::size_t>(written.ptr - text));
  const std::size_t e = shown.find('e');
  std::string all(shown.substr(0, 1));
  if (e > 1) all += shown.substr(2, e - 2);  // after "d."
  int exponent = 0;
  const char* from = text + e + 1 + (shown[e + 1] == '+' ? 1 : 0);
  std::from_chars(from, written.ptr, exponent);  // our own digits, "-05"
  return FromSignificant(value < 0, all, exponent - static_cast<int>(all.size() - 1));
}

bool TypedRate::IsPercentage() const {
  if (negative || digits == 0) return false;
  const int integer_digits = IntegerDigits(*this);
  // From 1 to 10: above 1 but for 1 itself, whose only digit is 1.
  return integer_digits > 1 || (integer_digits == 1 && !(digits == 1 && exponent == 0));
}

TypedRate TypedRate::AsFraction() const {
  TypedRate fraction = *this;
  if (IsPercentage()) fraction.exponent -= 2;
  return fraction;
}

}  // namespace veltrane
