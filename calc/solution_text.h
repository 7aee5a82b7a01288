// The answer to a monthly payment's question as a person reads it, made in
// one place so that a window and the terminal say the same: the answer as a
// labelled figure, and the sentence of entries that gives it again. Money is
// the monetary locale's, numbers the numeric locale's.
//
//   en_US:
//     payment 1,970.30, 6.25 % over 30 years     {"Loan amount", "$320,001.60"}
//                                                "At $1,970.30 a month: 320,001.60 over 30 years at 6.25%"
//     payment 700, 100,000 at 6 %                {"Term", "21 years (252 payments, the last $125.15)"}
//                                                "At $700.00 a month: 100,000.00 at 6% is repaid in
//                                                 21 years (252 payments, the last $125.15). In the
//                                                 main window: $698.86 a month over 21 years"
//     payment 599.55, 100,000 at 6 %             {"Term", "30 years (360 payments, the last $600.00)"}
//                                                "$599.55 is the monthly payment of 100,000.00 over
//                                                 30 years at 6%: 360 payments, the last $600.00"
//     payment 1,970.30, 320,000 over 30 years    {"Annual rate", "6.250%"}
//                                                "At $1,970.30 a month: 320,000.00 over 30 years at 6.25%"
//     payment 700, 100,000 over 30 years         {"Annual rate", "7.511%"}
//                                                "At 7.511%: $699.97 a month for 100,000.00 over 30 years;
//                                                 $700.00 a month is a rate between 7.511% and 7.512%"
//
// The figures in the texts are isolated (U+2068 … U+2069) and the sentence
// starts with a left-to-right mark, as the window's sentences are; PlainText
// takes them out for a terminal.
#pragma once

#include <string>

#include "calc/locale.h"
#include "calc/schedule_presentation.h"
#include "calc/solve.h"

namespace veltrane {

// The answer's label and its figure: the amount as money, the term in years
// and months with its payments and the last of them, the rate to three
// decimals as the stated rates are written.
SummaryLine SolutionLine(const LoanSolution& solution, const Locale& locale);

// The payment the three entries give and the entries, the one solved for
// among them as the main window takes it: the amount as a number with the
// currency's decimals, the rate to as many of its three decimals as it needs.
// Where a solved rate's three decimals give another payment than the one
// asked for, the payment they give, and the two rates the one asked for lies
// between: "At 7.511%: $699.97 a month for 100,000.00 over 30 years; $700.00
// a month is a rate between 7.511% and 7.512%". For a term, what the main
// window shows for it where that is less than the payment given, or, where
// the payment is the main window's own for the term, that it is.
std::string SolutionCheck(const LoanSolution& solution, const Locale& locale);

// The three entries' texts that give the main window the solution's terms:
// the amount as AmountEntryText writes it, the rate's decimal as the terms
// carry it ("7.511"; "0.005" and "-0.01432" fractions, as the percentage rule
// reads them), the years as YearsText writes them.
struct SolutionEntries {
  std::string amount;
  std::string rate;
  std::string years;
};
SolutionEntries SolutionEntryTexts(const LoanSolution& solution, const Locale& locale);

// An amount as the loan amount's entry takes it: a number as the numeric
// locale writes it, grouped, with the currency's `digits` decimals:
// 320000 with 2 digits is "320,000.00" (en_US), "320.000,00" (de_DE).
std::string AmountEntryText(Currency amount, int digits, const Locale& locale);

}  // namespace veltrane
