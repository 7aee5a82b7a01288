/*
 * Writes percentages, stated rates and counts through the locale's number formatter, while a
 * number of years becomes a plain decimal first and is then put in the numeric locale's form.
 */
#include "calc/number_format.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "calc/internal/icu_bridge.h"

namespace veltrane {

std::string PercentText(double fraction, const Locale& locale) {
  return locale.number_formatter().FormatPercent(fraction);
}

std::string StatedRateText(double fraction, const Locale& locale) {
  return locale.number_formatter().FormatStatedRate(fraction);
}

std::string CountText(std::int64_t count, const Locale& locale) {
  return locale.number_formatter().FormatInteger(count);
}

std::string YearsText(float years, const Locale& locale) {
  // 64 characters hold any float in fixed notation: the largest has 39 digits, and the tiniest
  // fractions stay under 50 characters, so result.ec goes unchecked.
  char buffer[64];
  // Fixed notation keeps exponents out of the text: 1e10f gives 10000000000, not 1e+10.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, years, std::chars_format::fixed);
  const std::string_view plain(buffer, static_cast<std::size_t>(result.ptr - buffer));
  if (!std::isfinite(years)) return std::string(plain);  // "inf", "nan": no decimal to format
  return FormatPlainDecimal(locale.numeric_id(), plain);
}

}  // namespace veltrane
