#include "calc/terms_text.h"

#include <charconv>
#include <cmath>

#include "calc/currency.h"
#include "calc/icu_bridge.h"
#include "calc/messages.h"
#include "calc/schedule.h"

namespace veltrane {

std::string PercentText(double fraction, const Locale& locale) {
  return locale.number_formatter().FormatPercent(fraction);
}

std::string CountText(std::int64_t count, const Locale& locale) {
  return locale.number_formatter().FormatInteger(count);
}

std::string YearsText(float years, const Locale& locale) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, years, std::chars_format::fixed);
  const std::string_view plain(buffer, static_cast<std::size_t>(result.ptr - buffer));
  if (!std::isfinite(years)) return std::string(plain);  // "inf", "nan": no decimal to format
  return FormatPlainDecimal(locale.numeric_id(), plain);
}

std::string TermsDescription(const LoanTerms& terms, const Locale& locale) {
  const std::int64_t payments = PaymentCount(terms.years);
  const std::string years_text = payments < 1 ? YearsText(terms.years, locale) : std::string();
  return TermsSentence(CurrencyText(terms.amount, locale),
                       PercentText(AnnualRateAsFraction(terms), locale),
                       CountText(payments, locale), payments, years_text);
}

std::string ScheduleDescription(const PaymentSchedule& schedule, const Locale& locale) {
  const std::int64_t payments = schedule.totals.payments;
  return TermsSentence(CurrencyText(schedule.terms.amount, locale),
                       PercentText(schedule.annual_rate, locale), CountText(payments, locale),
                       payments, std::string());
}

}  // namespace veltrane
