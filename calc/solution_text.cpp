#include "calc/solution_text.h"

#include "calc/date.h"
#include "calc/internal/icu_bridge.h"
#include "calc/messages.h"
#include "calc/number_format.h"

namespace veltrane {
namespace {

std::string TermText(const LoanSolution& solution, const Locale& locale) {
  const std::int64_t years = solution.payments / kMonthsAYear, months = solution.payments % kMonthsAYear;
  const std::string duration = YearsAndMonthsPhrase(CountText(years, locale), years,
                                                    CountText(months, locale), months, locale.catalogue());
  return SolvedTermText(duration, CountText(solution.payments, locale), solution.payments,
                        CurrencyText(solution.last_payment, locale), locale.catalogue());
}

}  // namespace

SummaryLine SolutionLine(const LoanSolution& solution, const Locale& locale) {
  switch (solution.unknown) {
    case Unknown::kAmount: return {"Loan amount", CurrencyText(solution.terms.amount, locale)};
    case Unknown::kTerm: return {"Term", TermText(solution, locale)};
    case Unknown::kRate:
      return {"Annual rate", StatedRateText(static_cast<double>(solution.annual_rate), locale)};
  }
  return {};
}

std::string SolutionCheck(const LoanSolution& solution, const Locale& locale) {
  const std::string payment = CurrencyText(solution.payment, locale);
  const std::string amount = AmountEntryText(solution.terms.amount, solution.currency_digits, locale);
  const std::string percent = PercentText(AnnualRateAsFraction(solution.terms), locale);
  if (solution.unknown == Unknown::kTerm)
    return TermCheckSentence(payment, amount, percent, TermText(solution, locale), locale.catalogue());
  return SolutionCheckSentence(payment, amount, YearsText(solution.terms.years, locale), solution.terms.years,
                               percent, locale.catalogue());
}

std::string AmountEntryText(Currency amount, int digits, const Locale& locale) {
  // Exact: the amount is a whole number of the currency's smallest unit, or rounds to one as its money text
  // does.
  return FormatFixedDecimal(locale.numeric_id(), amount.ToPlainDecimal(), digits);
}

}  // namespace veltrane
