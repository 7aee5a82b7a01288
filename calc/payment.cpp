#include "calc/payment.h"

#include <cmath>

#include "calc/number_text.h"

namespace veltrane {
namespace {

// Every operand in the formula is finite, so an operation that divides by zero,
// overflows or is invalid shows it in a result that is not: testing each result
// is testing the floating-point exception flags, without the optimiser being
// able to move arithmetic past the test. Underflow and inexact results pass.
// `cause` is the entry to name where the fault is plainly its doing.
double Checked(double result, Entry cause = Entry::kNone) {
  if (!std::isfinite(result)) ThrowError(ErrorCode::kArithmeticFault, cause);
  return result;
}

// Up to 100 years: a term whose power overflows only through the rate.
constexpr double kLongestOrdinaryTerm = 1200;

}  // namespace

double AnnualRateAsFraction(double rate_as_typed) {
  const double as_percentage = Checked(rate_as_typed / 100);
  return rate_as_typed > 1 ? as_percentage : rate_as_typed;  // 6 is 6 %; 1 is 100 %; 1.0001 is 1.0001 %
}

LoanTerms ReadLoanTerms(std::string_view amount, std::string_view rate, std::string_view years,
                        const Locale& locale) {
  LoanTerms terms;
  terms.amount = ParseCurrency(amount, locale, Entry::kLoanAmount);
  terms.rate_as_typed = ParseRate(rate, locale, Entry::kAnnualRate);
  terms.years = ParseSingle(years, locale, Entry::kNumberOfYears);
  return terms;
}

double UnroundedMonthlyPayment(const LoanTerms& terms) {
  // Exact: 1.1f gives 13.200000286102295.
  return UnroundedPaymentOverMonths(terms.amount, terms.rate_as_typed,
                                    static_cast<double>(terms.years) * 12.0);
}

double UnroundedPaymentOverMonths(Currency amount, double rate_as_typed, double months) {
  // The steps in their order, each rounded to double as written: the result is
  // a × i ÷ (1 − (1 + i)^−n) with i = r ÷ 12, but computed this way, not simplified.
  const double rate = AnnualRateAsFraction(rate_as_typed);
  const double principal = CurrencyToDouble(amount);
  const double growth = Checked(rate / 12 + 1);
  const double discount = Checked(1 / growth, Entry::kAnnualRate);  // a growth of 0: -1200 %
  // The monthly rate recomputed from the growth factor: 0.004999999999999893 for 6 %.
  const double monthly_rate = growth - 1;
  if (months == 0) ThrowError(ErrorCode::kArithmeticFault, Entry::kNumberOfYears);  // 0 months
  if (monthly_rate == 0) return Checked(principal / months);  // no interest: equal parts
  const double discounted =
      Checked(std::pow(discount, months),
              std::fabs(months) <= kLongestOrdinaryTerm ? Entry::kAnnualRate : Entry::kNone);
  const double annuity_factor = Checked((1 - discounted) / monthly_rate);
  // A factor of 0: the term is so short that discounting does not change 1.
  return Checked(principal / annuity_factor, annuity_factor == 0 ? Entry::kNumberOfYears : Entry::kNone);
}

Currency MonthlyPayment(const LoanTerms& terms) {
  return RoundToCurrency(UnroundedMonthlyPayment(terms), Entry::kMonthlyPayment);
}

Currency MonthlyPaymentOverMonths(Currency amount, double rate_as_typed, double months) {
  return RoundToCurrency(UnroundedPaymentOverMonths(amount, rate_as_typed, months), Entry::kMonthlyPayment);
}

std::string ComputeMonthlyPayment(std::string_view amount, std::string_view rate, std::string_view years,
                                  const Locale& locale) {
  return CurrencyText(MonthlyPayment(ReadLoanTerms(amount, rate, years, locale)), locale);
}

}  // namespace veltrane
