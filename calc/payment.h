// The level monthly payment of a fixed-rate loan: twelve payments a year,
// interest compounded monthly, each payment at the end of its month.
//
//   ComputeMonthlyPayment("100000", "6", "30", en_US) == "$599.55"
//   ComputeMonthlyPayment("100000", "0.06", "30", en_US) == "$599.55"   a rate of 1 or less is a fraction
//   ComputeMonthlyPayment("25000", "0.9", "5", en_US) == "$1,899.79"    (90 % a year)
//   ComputeMonthlyPayment("25000", "0.9%", "5", en_US) == "$426.27"     unless it has a percent sign
//   ComputeMonthlyPayment("100.000", "6", "30", de_DE) == "599,55 €"
//   ComputeMonthlyPayment("100000", "0", "30", en_US) == "$277.78"      no interest: amount / months
//   ComputeMonthlyPayment("100000", "6", "0", en_US)  throws kArithmeticFault
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/currency.h"
#include "calc/frequency.h"
#include "calc/locale.h"
#include "calc/typed_rate.h"

namespace veltrane {

// The three entries once read: the amount, the rate as typed (6 for 6 %, or
// 0.06; a rate typed with a percent sign as the number that means the same
// without it, ParseRate's: 0.009 for "0.9%") and the term in years, held in
// 32 bits as the entry always was.
struct LoanTerms {
  Currency amount;
  double rate_as_typed = 0;  // the double nearest the rate's decimal
  float years = 0;
  // The rate's decimal, where the terms were read from text; where not, the
  // shortest decimal of rate_as_typed stands for it (TypedRateOf).
  std::optional<TypedRate> rate_decimal;
};

// The rate's decimal as typed: rate_decimal, or the shortest decimal of rate_as_typed.
TypedRate TypedRateOf(const LoanTerms& terms);

// Reads the entries in the order amount, rate, years, so that where several are
// bad, the first of them is the one reported.
LoanTerms ReadLoanTerms(std::string_view amount, std::string_view rate, std::string_view years,
                        const Locale& locale);

// The annual rate as a fraction, the percentage rule decided on the typed
// decimal (TypedRate::IsPercentage): a rate above 1 is a percentage and its
// double is divided by 100 (6 gives 0.06, 1.0001 gives 0.010001,
// 1.0000000000000001 gives 0.01); 1 or less is a fraction already (1 is 100 %,
// 0.9 is 90 %). kArithmeticFault for a rate that is not finite.
double AnnualRateAsFraction(const LoanTerms& terms);
// The same for a rate read alone: its double and its decimal as typed (ReadRateAsTyped).
double AnnualRateAsFraction(double rate_as_typed, const TypedRate& decimal);

// The payment before rounding to money, at the annual rate AnnualRateAsFraction gives. Throws
// kArithmeticFault where a step divides by zero, overflows or has no real value (a term of 0 years, a rate of
// -1200 %).
double UnroundedMonthlyPayment(const LoanTerms& terms);

// The payment rounded to money; kOutOfRange where it is too large for Currency.
Currency MonthlyPayment(const LoanTerms& terms);

// The same two, for `months` monthly payments instead of the terms' years, at
// `annual_rate` as AnnualRateAsFraction gives it (MonthlyPayment is
// MonthlyPaymentOverMonths of years × 12, the product taken as a double): the
// same steps, the same roundings and the same errors. For a payment computed
// again for a balance and the payments left.
double UnroundedPaymentOverMonths(Currency amount, double annual_rate, double months);
Currency MonthlyPaymentOverMonths(Currency amount, double annual_rate, double months);

// The same for `periods` payments at `payments_a_year` (1 to 52) a year: the
// rate a period is annual_rate ÷ payments_a_year, and every step else as
// above; the monthly ones are these with 12.
double UnroundedPaymentOverPeriods(Currency amount, double annual_rate, double periods, int payments_a_year);
Currency PaymentOverPeriods(Currency amount, double annual_rate, double periods, int payments_a_year);

// The number of payments of a term at `payments_a_year`: years × payments a
// year, the product taken as a double (exact for a float), rounded up to a
// whole payment, where a figure within 0.001 of a whole number counts as that
// number: 2.5 years give 30 monthly payments, 1.1 years 14, 2.0833333 years
// (24.9999996 months as 32 bits hold it) 25. Not limited to kMostPayments; 0
// or less for a term of no payment, and for not-a-number.
std::int64_t PaymentCount(float years, int payments_a_year);

// The level payment at `frequency`, rounded half away from zero to the
// currency's smallest unit (`currency_digits` decimals) as a schedule pays
// it. Monthly: MonthlyPayment. Accelerated: that monthly payment, as
// rounded, ÷ 2 (every two weeks) or ÷ 4 (every week), rounded half away.
// Any other: PaymentOverPeriods over PaymentCount(years, payments a year)
// payments. Throws what those throw, and kOutOfRange where the rounding
// leaves the range of Currency.
//   100000 at 6 % over 30 years, 2 digits: kBiweekly 276.58, kAcceleratedBiweekly 299.78
Currency LevelPayment(const LoanTerms& terms, Frequency frequency, int currency_digits);

// The three entries' texts in, the payment's money text out.
std::string ComputeMonthlyPayment(std::string_view amount, std::string_view rate, std::string_view years,
                                  const Locale& locale);

}  // namespace veltrane
