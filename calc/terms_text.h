// How the entries were read, written as a person of the locale reads numbers:
// for the result's tooltip and the schedule's summary, so that a typed 0.9
// is seen at once to mean 90 % a year. In the sentences each number is
// isolated (⁨…⁩, U+2068 … U+2069), so that they read in their order in a
// right-to-left locale too.
//
//   PercentText(0.06, en_US) == "6%"          PercentText(0.9, de_DE) == "90 %" (a no-break space)
//   CountText(12000, en_US) == "12,000"
//   TermsDescription({100000, 6, 30}, en_US) == "⁨$100,000.00⁩ at ⁨6%⁩ a year, ⁨360⁩ monthly payments"
#pragma once

#include <cstdint>
#include <string>

#include "calc/locale.h"
#include "calc/payment.h"

namespace veltrane {

struct PaymentSchedule;

// A fraction as the numeric locale writes a percentage, with as many decimals
// as it needs up to 15 significant digits, so that 6.1 ÷ 100 shows as "6.1%".
std::string PercentText(double fraction, const Locale& locale);

// A whole number as the numeric locale writes it, grouped.
std::string CountText(std::int64_t count, const Locale& locale);

// A number of years as the numeric locale writes it, to the shortest decimal
// that reads back to the same 32-bit value: 1.1f gives "1.1", not 1.10000002.
std::string YearsText(float years, const Locale& locale);

// The amount as the monetary locale's money, the annual rate as a percentage after the percentage
// rule, and the number of monthly payments the schedule makes (PaymentCount:
// 1.1 years are "14 monthly payments", the last of them smaller); for a term
// of no payment, the years instead: "$100,000.00 at 6% a year over -1 years".
std::string TermsDescription(const LoanTerms& terms, const Locale& locale);

// As TermsDescription, with the number of payments the schedule lists: fewer
// where a level payment repays the loan early ($5.40 at 0% over 30 years,
// 270 monthly payments of $0.02).
std::string ScheduleDescription(const PaymentSchedule& schedule, const Locale& locale);

}  // namespace veltrane
