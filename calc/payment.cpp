#include "calc/payment.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "calc/internal/minor_unit.h"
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
constexpr int kLongestOrdinaryYears = 100;

}  // namespace

TypedRate TypedRateOf(const LoanTerms& terms) {
  return terms.rate_decimal ? *terms.rate_decimal : TypedRate::Nearest(terms.rate_as_typed);
}

double AnnualRateAsFraction(double rate_as_typed, const TypedRate& decimal) {
  const double as_percentage = Checked(rate_as_typed / 100);
  return decimal.IsPercentage() ? as_percentage : rate_as_typed;
}

double AnnualRateAsFraction(const LoanTerms& terms) {
  if (terms.rate_decimal) return AnnualRateAsFraction(terms.rate_as_typed, *terms.rate_decimal);
  const double as_percentage = Checked(terms.rate_as_typed / 100);
  return TypedRate::IsPercentage(terms.rate_as_typed) ? as_percentage : terms.rate_as_typed;
}

LoanTerms ReadLoanTerms(std::string_view amount, std::string_view rate, std::string_view years,
                        const Locale& locale) {
  LoanTerms terms;
  terms.amount = ParseCurrency(amount, locale, Entry::kLoanAmount);
  const RateAsRead typed_rate = ReadRateAsTyped(rate, locale, Entry::kAnnualRate);
  terms.rate_as_typed = typed_rate.value;
  terms.rate_decimal = typed_rate.decimal;
  terms.years = ParseSingle(years, locale, Entry::kNumberOfYears);
  return terms;
}

double UnroundedMonthlyPayment(const LoanTerms& terms) {
  // Exact: 1.1f gives 13.200000286102295.
  return UnroundedPaymentOverMonths(terms.amount, AnnualRateAsFraction(terms),
                                    static_cast<double>(terms.years) * 12.0);
}

double UnroundedPaymentOverMonths(Currency amount, double annual_rate, double months) {
  return UnroundedPaymentOverPeriods(amount, annual_rate, months, kMonthsAYear);
}

double UnroundedPaymentOverPeriods(Currency amount, double annual_rate, double periods, int payments_a_year) {
  // The steps in their order, each rounded to double as written: the result is
  // a × i ÷ (1 − (1 + i)^−n) with i = r ÷ p, but computed this way, not simplified.
  const double rate = annual_rate;
  const double principal = CurrencyToDouble(amount);
  const double growth = Checked(rate / payments_a_year + 1);
  const double discount = Checked(1 / growth, Entry::kAnnualRate);  // a growth of 0: -1200 % monthly
  // The periodic rate recomputed from the growth factor: 0.004999999999999893 for 6 % monthly.
  const double periodic_rate = growth - 1;
  if (periods == 0) ThrowError(ErrorCode::kArithmeticFault, Entry::kNumberOfYears);  // no payment
  if (periodic_rate == 0) return Checked(principal / periods);  // no interest: equal parts
  const double discounted = Checked(
      std::pow(discount, periods),
      std::fabs(periods) <= kLongestOrdinaryYears * payments_a_year ? Entry::kAnnualRate : Entry::kNone);
  const double annuity_factor = Checked((1 - discounted) / periodic_rate);
  // A factor of 0: the term is so short that discounting does not change 1.
  return Checked(principal / annuity_factor, annuity_factor == 0 ? Entry::kNumberOfYears : Entry::kNone);
}

Currency MonthlyPayment(const LoanTerms& terms) {
  return RoundToCurrency(UnroundedMonthlyPayment(terms), Entry::kMonthlyPayment);
}

Currency MonthlyPaymentOverMonths(Currency amount, double annual_rate, double months) {
  return RoundToCurrency(UnroundedPaymentOverMonths(amount, annual_rate, months), Entry::kMonthlyPayment);
}

Currency PaymentOverPeriods(Currency amount, double annual_rate, double periods, int payments_a_year) {
  return RoundToCurrency(UnroundedPaymentOverPeriods(amount, annual_rate, periods, payments_a_year),
                         Entry::kMonthlyPayment);
}

Currency LevelPayment(const LoanTerms& terms, Frequency frequency, int currency_digits) {
  const std::int64_t unit = CountsPerMinorUnit(std::clamp(currency_digits, 0, 4));
  const auto to_minor_unit = [&](Currency payment) {
    const std::optional<Currency> rounded = RoundToMinorUnit(payment, unit);
    if (!rounded) ThrowError(ErrorCode::kOutOfRange, Entry::kMonthlyPayment, payment.ToPlainDecimal());
    return *rounded;
  };
  if (frequency == Frequency::kMonthly) return to_minor_unit(MonthlyPayment(terms));
  if (IsAccelerated(frequency)) {
    // The monthly payment as shown, a half or a quarter of it rounded half away.
    const Currency monthly = to_minor_unit(MonthlyPayment(terms));
    const auto divisor = static_cast<std::uint64_t>(AccelerationDivisor(frequency));
    const std::uint64_t units = Magnitude(monthly.count()) / static_cast<std::uint64_t>(unit);
    const std::uint64_t part = units / divisor + (2 * (units % divisor) >= divisor ? 1 : 0);
    return *FromMagnitude(monthly.count() < 0,
                          part * static_cast<std::uint64_t>(unit));  // at most the monthly
  }
  const int payments_a_year = PaymentsAYear(frequency);
  const auto periods = static_cast<double>(PaymentCount(terms.years, payments_a_year));
  return to_minor_unit(
      PaymentOverPeriods(terms.amount, AnnualRateAsFraction(terms), periods, payments_a_year));
}

std::string ComputeMonthlyPayment(std::string_view amount, std::string_view rate, std::string_view years,
                                  const Locale& locale) {
  return CurrencyText(MonthlyPayment(ReadLoanTerms(amount, rate, years, locale)), locale);
}

}  // namespace veltrane
