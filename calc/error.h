// The one error type of the calculation: every failure, from a mistyped entry
// to a formula that divides by zero, is a CalculationError. Callers branch on
// code() and entry(); what() is a sentence meant for the person at the keyboard.
#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

#include "calc/catalogue.h"

namespace veltrane {

enum class ErrorCode {
  kEmpty,            // the entry holds nothing, or only blanks
  kNotANumber,       // the text does not read as a number in the locale
  kOutOfRange,       // a number, but beyond what its type can hold
  kArithmeticFault,  // the formula divided by zero, overflowed or had no real value
  kLocaleData,       // the locale's conventions could not be loaded
  // The payment schedule: the number of years gives no payment (0 or fewer
  // months) or more than a schedule lists, or a figure of the schedule would
  // leave the range of Currency.
  kNoPayments,
  kTooManyPayments,
  kScheduleOutOfRange,
  // Offers and their annual percentage rate: a fee below zero; an amount
  // financed (the loan amount less the upfront fee) of 0 or less; payments
  // that no rate between -100 % and 1,000 % a period discounts to the amount
  // financed; a figure of the offer beyond the range of Currency. An extra
  // payment below zero is kBelowZero too, and so is a monthly payment given
  // to solve for of 0 or less.
  kBelowZero,
  kNothingFinanced,
  kNoRateInRange,
  kOfferOutOfRange,
  // Dates: a text that is not a date (or month) written as ISO 8601 or the
  // locale's short date do, or a first payment so late that the payments run
  // past the year 9999. A date in the locale's form may also have a year of
  // fewer than four digits, whose century would be a guess, name a day its
  // calendar has not (2/30/2027), or be written in another form that reads
  // as more than one date (03-04-2027 in en_US).
  kNotADate,
  kDatesBeyondRange,
  kShortYear,
  kNoSuchDay,
  kAmbiguousDate,
  // Extra payments: a payment named by a text that is neither a number nor
  // a month, one the schedule does not have (or, beyond its last, a number
  // that could be a year: 2030), a month before the first payment, or extras
  // for a loan of no positive amount.
  kNotAPayment,
  kNoSuchPayment,
  kPaymentLikeAYear,
  kBeforeFirstPayment,
  kExtrasNeedALoan,
  // Solving for what a monthly payment buys: a loan of 0 or less, whose term
  // or rate there is nothing to find; a payment that does not exceed the
  // first month's interest, so that the balance never falls; a payment that
  // takes more payments to clear the loan than a schedule lists; all three
  // of the amount, the rate and the years given, or fewer than two.
  kNothingToRepay,
  kPaymentShortOfInterest,
  kTermBeyondLimit,
  kNothingToSolve,
  kTooLittleToSolve,
  // A payment given for the whole monthly cost that is less than the costs
  // beside the loan's payment alone.
  kPaymentShortOfCosts,
  // A payment that even the largest amount this program holds fits (a rate
  // far below 0, at which every payment rounds to almost nothing), or that
  // not even the smallest amount fits (a rate so high that one unit lent
  // pays more): no largest loan amount to give.
  kNoLargestAmount,
  kPaymentBuysNothing,
  // Home costs: a home value of 0 or less; a property tax given as a share
  // of the home value where no home value is given.
  kNotAboveZero,
  kNeedsHomeValue,
  // Payments that come to less than the amount lent: only a rate below 0
  // would make them repay it.
  kPaymentsShortOfAmount,
};

// What the value at fault is: one of the three entries, the computed payment,
// one of an offer's two fees, a field of the plan (the first payment's date;
// each kind of extra's amount and the payment it starts with or goes with),
// how long the comparison of offers keeps the loan, the payment given to
// solve for the rest, or nothing in particular (a conversion called on its
// own).
enum class Entry {
  kNone,
  kLoanAmount,
  kAnnualRate,
  kNumberOfYears,
  kMonthlyPayment,
  kUpfrontFee,
  kMonthlyFee,
  kFirstPaymentDate,
  kMonthlyExtra,
  kMonthlyExtraStart,
  kYearlyExtra,
  kYearlyExtraStart,
  kOneOffExtra,
  kOneOffExtraPayment,
  kGivenPayment,  // the monthly payment a loan is solved for
  kYearsKept,
  // The home costs beside the payment.
  kHomeValue,
  kPropertyTax,
  kHomeInsurance,
  kServiceCharge,
  kMortgageInsurance,
  kMortgageInsuranceEnd,
};

// Why a text did not read as a number, for the message.
enum class StopReason {
  kNone,             // nothing more to say than the locale's way of writing
  kCharacter,        // a character that cannot stand where it does
  kNoDigits,         // the text ends before any digit
  kZeroBeforeGroup,  // integer digits that start with 0 carry a group separator
  kGrouping,         // the digit groups are not the sizes the locale writes
  kNotUtf8,          // bytes that are not UTF-8
};

// How the locale writes a number, quoted in messages about text that does not
// read, and where the reading stopped.
struct WritingHint {
  std::string decimal_separator;      // UTF-8
  std::string group_separator;        // UTF-8; empty where the locale does not group
  bool ascii_separators_too = false;  // "." and "," read as the two as well
  bool money = false;                 // the separators are those of the locale's money text
  std::string percent_example;        // 6 % as the locale writes it, where a percentage reads; else empty
  StopReason stop = StopReason::kNone;
  std::size_t stop_index = 0;  // the character where reading stopped, counted from 0
};

class CalculationError : public std::exception {
 public:
  CalculationError(ErrorCode code, Entry entry, std::string text, WritingHint hint);
  // A field of the plan, whose message also names what it was checked
  // against: the schedule's payments, the first payment's month, the amount.
  CalculationError(ErrorCode code, Entry entry, std::string text, std::string_view checked_against);

  ErrorCode code() const noexcept { return code_; }
  Entry entry() const noexcept { return entry_; }
  // The text at fault as it was given (UTF-8), or the value that was out of
  // range; empty for faults of the formula. For a schedule's term, the number
  // of years as the locale writes it; for a schedule's figure, which one it is
  // ("the total paid").
  const std::string& text() const noexcept { return text_; }
  // Out of line, so that the type's identity (its vtable and typeinfo) is in
  // calc's library alone, whichever library throws or catches it.
  const char* what() const noexcept override;
  // what()'s sentence in `catalogue`'s language.
  std::string Message(const Catalogue& catalogue) const;

 private:
  ErrorCode code_;
  Entry entry_;
  std::string text_;
  // What the message is made from, kept to write it in another language.
  WritingHint hint_;
  std::string checked_against_;
  bool plan_field_ = false;
  std::string message_;
};

// The one place that throws: every failure in calc/ goes through here.
[[noreturn]] void ThrowError(ErrorCode code, Entry entry, std::string_view text = {}, WritingHint hint = {});
[[noreturn]] void ThrowError(ErrorCode code, Entry entry, std::string_view text,
                             std::string_view checked_against);

}  // namespace veltrane
