/*
 * Turns a solved loan into text: a labelled answer, a sentence that checks it, and strings that
 * can be typed back as the three entries. Nothing is solved here; the functions read a finished
 * LoanSolution, so its payments, last payment and terms payment must already agree with its terms.
 * The term's wording is built by shared helpers, so the labelled answer and the check sentence
 * give the same duration and payment count. Money, percentages and plain numbers are each
 * formatted through the locale passed in.
 */
#include "calc/solution_text.h"

#include <cmath>
#include <string>
#include <utility>

#include "calc/date.h"
#include "calc/internal/icu_bridge.h"
#include "calc/messages.h"
#include "calc/number_format.h"

namespace veltrane {
namespace {

std::string Duration(const LoanSolution& solution, const Locale& locale) {
  // Whole payments are split, not the float years of the terms, so no rounding enters: 253
  // payments are 21 years and 1 month.
  const std::int64_t years = solution.payments / kMonthsAYear, months = solution.payments % kMonthsAYear;
  return YearsAndMonthsPhrase(CountText(years, locale), years, CountText(months, locale), months,
                              locale.catalogue());
}

std::string TermText(const LoanSolution& solution, const Locale& locale) {
  const std::string duration = Duration(solution, locale);
  // The last payment is named only where it differs from the others.
  const std::string last =
      solution.last_payment == solution.payment ? std::string() : CurrencyText(solution.last_payment, locale);
  return SolvedTermText(duration, CountText(solution.payments, locale), solution.payments, last,
                        locale.catalogue());
}

// The decimal in ASCII: digits × 10^exponent, "-0.01432", "7.511", "0".
std::string PlainDecimal(const TypedRate& rate) {
  std::string digits = std::to_string(rate.digits);
  if (rate.exponent >= 0) digits.append(static_cast<std::size_t>(rate.exponent), '0');
  else {
    const std::size_t decimals = static_cast<std::size_t>(-rate.exponent);
    // Pads so that one digit is left before the point: 1432 with exponent -5 becomes "001432",
    // then "0.01432".
    if (digits.size() <= decimals) digits.insert(0, decimals - digits.size() + 1, '0');
    digits.insert(digits.size() - decimals, 1, '.');
  }
  // The sign is kept apart from the digits, so a zero typed with a minus comes out without one.
  return rate.negative && rate.digits != 0 ? "-" + digits : digits;
}

}  // namespace

SummaryLine SolutionLine(const LoanSolution& solution, const Locale& locale) {
  switch (solution.unknown) {
    case Unknown::kAmount: return {"Loan amount", CurrencyText(solution.terms.amount, locale)};
    case Unknown::kTerm: return {"Term", TermText(solution, locale)};
    case Unknown::kRate:
      // The three decimals the terms carry: a rate a hair below 0 is 0.000%, never -0.000%.
      return {"Annual rate", StatedRateText(AnnualRateAsFraction(solution.terms), locale)};
  }
  // Reached only if `unknown` holds none of the enumerators; the line is then empty.
  return {};
}

std::string SolutionCheck(const LoanSolution& solution, const Locale& locale) {
  const std::string terms_payment = CurrencyText(solution.terms_payment, locale);
  const std::string amount = AmountEntryText(solution.terms.amount, solution.currency_digits, locale);
  const double rate = AnnualRateAsFraction(solution.terms);
  const std::string percent = PercentText(rate, locale);
  const std::string years = YearsText(solution.terms.years, locale);
  const bool one_year = solution.terms.years == 1;
  // Must come before the general term case. SolveTerm leaves a last payment above the others only
  // where the payment is the main window's own for that term, so no second payment needs to be
  // named.
  if (solution.unknown == Unknown::kTerm && solution.last_payment > solution.payment)
    return LevelTermCheckSentence(CurrencyText(solution.payment, locale), amount, Duration(solution, locale),
                                  percent, CountText(solution.payments, locale),
                                  CurrencyText(solution.last_payment, locale));
  if (solution.unknown == Unknown::kTerm) {
    std::string check = TermCheckSentence(CurrencyText(solution.payment, locale), amount, percent,
                                          TermText(solution, locale), locale.catalogue());
    // A smaller last payment means the level payment over the same term can be lower: 252 payments
    // of $700.00 end with $125.15, while the level one is $698.86.
    if (solution.terms_payment != solution.payment)
      check += ". " + MainWindowTermSentence(terms_payment, Duration(solution, locale));
    return check;
  }
  if (solution.unknown == Unknown::kRate && solution.terms_payment != solution.payment) {
    // The payment grows with the rate: the one asked for lies a thousandth up or down.
    const long long thousandths = std::llround(rate * 100'000);
    const long long other = thousandths + (solution.terms_payment < solution.payment ? 1 : -1);
    std::string lower = percent;
    std::string higher = PercentText(static_cast<double>(other) / 100'000, locale);
    // When the neighbour is the smaller rate the pair is turned round, so the range reads upwards;
    // `percent` still names the solved rate.
    if (other < thousandths) std::swap(lower, higher);
    return RateCheckSentence(percent, terms_payment, amount, years, one_year,
                             CurrencyText(solution.payment, locale), lower, higher);
  }
  // Left for a solved amount, and for a solved rate whose three decimals give back the payment
  // asked for.
  return SolutionCheckSentence(terms_payment, amount, years, solution.terms.years, percent,
                               locale.catalogue());
}

SolutionEntries SolutionEntryTexts(const LoanSolution& solution, const Locale& locale) {
  // The rate is written from its typed decimal, not as a percentage: half a percent is carried as
  // 0.005, because "0.5" would be read as a fraction, 50%.
  return {AmountEntryText(solution.terms.amount, solution.currency_digits, locale),
          FormatPlainDecimal(locale.numeric_id(), PlainDecimal(TypedRateOf(solution.terms))),
          YearsText(solution.terms.years, locale)};
}

std::string AmountEntryText(Currency amount, int digits, const Locale& locale) {
  // Exact: the amount is a whole number of the currency's smallest unit, or rounds to one as its money text
  // does.
  return FormatFixedDecimal(locale.numeric_id(), amount.ToPlainDecimal(), digits);
}

}  // namespace veltrane
