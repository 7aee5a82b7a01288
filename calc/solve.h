// The question turned around: given the monthly payment a person can make,
// the loan amount, the term or the annual rate it buys, the other two given.
//
//   payment 1,970.30, 6.25 % over 30 years       amount 320,001.60 (320,001.61 pays 1,970.31)
//   payment 700, 100,000 at 6 %                  term 252 payments, 21 years, the last 125.15
//   payment 1,970.30, 320,000 over 30 years      annual rate 6.250 %
//   payment 400, 100,000 at 6 %                  kPaymentShortOfInterest: the first interest is 500.00
//
// Each answer is what the rest of the program computes with it: the amount is
// found by the main window's payment (MonthlyPayment, rounded to the
// currency's smallest unit), the term by the schedule's month-by-month pass,
// the rate by the offers' periodic-rate solver. Money is in the monetary
// locale's smallest unit throughout: the payment and the amount given are
// rounded to it half away from zero, as a schedule rounds the amount.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "calc/currency.h"
#include "calc/locale.h"
#include "calc/payment.h"

namespace veltrane {

// What is paid each month beside the payment for a loan of this amount.
using CostBesidePayment = std::function<Currency(Currency amount)>;

// The entry a payment is solved for.
enum class Unknown { kAmount, kTerm, kRate };

// What the entries ask: the one of amount, rate and years left blank (as
// the readers take an entry for empty: HoldsNothing). Throws kNothingToSolve where none is blank, and
// kTooLittleToSolve where more than one is (naming the one given, or kNone).
Unknown UnknownOf(std::string_view amount, std::string_view rate, std::string_view years);

// The payment and the two given entries, read.
struct LoanQuestion {
  Unknown unknown = Unknown::kAmount;
  Currency payment;  // as read; above 0
  LoanTerms terms;   // the two given; the unknown one left at its default
};

// Reads the payment (Entry::kGivenPayment: kBelowZero at 0 or below), then the two
// given entries in the order amount, rate, years, each with the main
// window's reader; the text of the unknown one is not read.
LoanQuestion ReadLoanQuestion(Unknown unknown, std::string_view payment, std::string_view amount,
                              std::string_view rate, std::string_view years, const Locale& locale);

struct LoanSolution {
  Unknown unknown = Unknown::kAmount;
  int currency_digits = 2;  // the monetary locale's: 2 for USD, 0 for JPY, 3 for KWD
  Currency payment;         // the payment given, in the smallest unit
  // All three, the one solved for among them, as the main window would be
  // given them: the amount in the smallest unit; for the term, its payments
  // ÷ 12 in years (252 are 21, 253 are 21.083334, which PaymentCount makes
  // 253 again); for the rate, the rate to three decimals as typed (6.25 for
  // 6.250 %, 0.005 for 0.500 %, to which the percentage rule gives the same).
  LoanTerms terms;
  std::int32_t payments = 0;  // PaymentCount(terms.years); for the term, the payments it takes
  // The term's last payment, at most the payment, or a little above it where
  // the payment is the main window's own for the term (see SolveTerm); else
  // the payment.
  Currency last_payment;
  // The level payment the three terms give, as the main window shows it (in
  // the smallest unit): for the amount at most the payment, for the rate to
  // three decimals near it but not always it, for the term the payment or,
  // where the last payment is smaller, a little less.
  Currency terms_payment;
  // The annual rate as a fraction: for the rate, 12 × the monthly rate found,
  // unrounded; else the given rate after the percentage rule.
  long double annual_rate = 0;
  int payment_computations = 0;  // for the amount, the payments its search computed; else 0
};

// Each takes the two given of the terms (the rate with its decimal as
// typed, where it was typed) and leaves the third as it finds it.
//
// The largest amount, in whole smallest units, whose monthly payment
// (MonthlyPayment for these terms, rounded to the smallest unit as the main
// window shows it) is at most the payment, so that one unit more pays more;
// where every amount Currency holds pays no more, the largest of them. The
// payment grows with the amount, so the search is a bisection in units,
// bracketed about the amount a reference amount's payment, scaled, points
// to: five or six payments computed for an ordinary loan.
// With `beside`, the payment given is for the payment and what it returns
// for the amount as well, rounded to the smallest unit: what else is paid
// each month for such a loan (a home's tax, insurance and charges, and a
// mortgage insurance that grows with the amount); it must not fall as the
// amount grows, and what it throws goes through.
// Throws kBelowZero for a payment of 0 or less in the smallest unit; kPaymentShortOfCosts (naming the
// payment, checked against the costs for a loan of 0) where the costs beside
// alone are above it; kNoPayments or kTooManyPayments for a term of no
// payment or of more than kMostPayments; kNoLargestAmount where even the
// largest amount Currency holds fits, and kPaymentBuysNothing (naming the
// payment, checked against one smallest unit) where not even one unit does;
// what the payment formula throws for the rate and the years (kArithmeticFault).
LoanSolution SolveAmount(Currency payment, const LoanTerms& rate_and_years, const Locale& locale,
                         const CostBesidePayment& beside = {});

// How many payments of `payment` a month clear `amount` at the rate, the last
// smaller or equal: the schedule's month-by-month pass with `payment` as its
// level payment, each month's interest rounded as a schedule's is. Where the
// main window's payment for one payment fewer is the payment itself, that
// term, whose last payment is a few units above the others, so that the
// main window's own payment gives its own term back: $599.55 for 100,000 at
// 6 % is 360 payments, the last $600.00, not 361, the last $0.45.
// Throws kBelowZero for a payment of 0 or less in the smallest unit; kNothingToRepay for an amount of
// 0 or less; kPaymentShortOfInterest (naming the payment, checked against
// the first month's interest) where the payment does not exceed that
// interest; kTermBeyondLimit where more than kMostPayments would be needed;
// kArithmeticFault (naming the rate) for a rate that is not finite, or so far
// below 0 that the first month's interest takes the whole balance; kOutOfRange or
// kScheduleOutOfRange where a figure leaves the range of Currency.
LoanSolution SolveTerm(Currency payment, const LoanTerms& amount_and_rate, const Locale& locale);

// The annual rate at which the term's payments of `payment` repay `amount`:
// 12 × PeriodicRate over that many level payments.
// Throws kBelowZero for a payment of 0 or less in the smallest unit; kNothingToRepay for an amount of
// 0 or less; kNoPayments or kTooManyPayments for the term;
// kPaymentsShortOfAmount (Entry::kGivenPayment) where the payments come to
// less than the amount, which only a rate below 0 repays; kNoRateInRange
// (Entry::kGivenPayment) where no rate from -100 % to 1,000 % a month fits.
LoanSolution SolveRate(Currency payment, const LoanTerms& amount_and_years, const Locale& locale);

// The one of the three the question asks for; `beside` as SolveAmount takes
// it, where the payment is for the whole monthly cost (the term and the
// rate are solved for the loan's payment alone).
LoanSolution Solve(const LoanQuestion& question, const Locale& locale, const CostBesidePayment& beside = {});

}  // namespace veltrane
