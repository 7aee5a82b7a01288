// How the entries were read, written as a person of the locale reads numbers:
// for the result's tooltip, so that a typed 0.9 is seen at once to mean 90 %
// a year. Each number in the sentence is isolated (⁨…⁩, U+2068 … U+2069),
// and the sentence starts with a left-to-right mark, so that it reads in its
// order in a right-to-left locale too.
//
//   TermsDescription({100000, 6, 30}, en_US) == "⁨$100,000.00⁩ at ⁨6%⁩ a year, ⁨360⁩ monthly
//   payments"
#pragma once

#include <string>

#include "calc/locale.h"
#include "calc/payment.h"

namespace veltrane {

// The amount as the monetary locale's money, the annual rate as a percentage after the percentage
// rule, and the number of monthly payments the schedule makes (PaymentCount:
// 1.1 years are "14 monthly payments", the last of them smaller); for a term
// of no payment, the years instead: "$100,000.00 at 6% a year over -1 years".
std::string TermsDescription(const LoanTerms& terms, const Locale& locale);

}  // namespace veltrane
