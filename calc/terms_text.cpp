/*
 * Turns the loan's amount, rate and payment count into locale text, which TermsSentence joins
 * using the locale's catalogue.
 */
#include "calc/terms_text.h"

#include "calc/currency.h"
#include "calc/messages.h"
#include "calc/number_format.h"
#include "calc/schedule.h"

namespace veltrane {

std::string TermsDescription(const LoanTerms& terms, const Locale& locale) {
  const std::int64_t payments = PaymentCount(terms.years);
  // Stays empty once there is at least one payment.
  const std::string years_text = payments < 1 ? YearsText(terms.years, locale) : std::string();
  // The rate goes in as a fraction: 6 becomes 0.06, shown as 6%.
  return TermsSentence(CurrencyText(terms.amount, locale), PercentText(AnnualRateAsFraction(terms), locale),
                       CountText(payments, locale), payments, years_text, locale.catalogue());
}

}  // namespace veltrane
