#include "calc/solve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/date.h"
#include "calc/internal/minor_unit.h"
#include "calc/internal/monthly_rate.h"
#include "calc/internal/number_reader.h"
#include "calc/internal/periodic_rate.h"
#include "calc/internal/portable.h"
#include "calc/internal/schedule_months.h"
#include "calc/messages.h"
#include "calc/number_format.h"
#include "calc/number_text.h"
#include "calc/schedule.h"

namespace veltrane {
namespace {

// The amount whose payment gives the search its first guess: a million in
// cents, a hundred million in yen; every payment is this one scaled, bar the
// last bits of the doubles.
constexpr std::int64_t kReferenceUnits = 100'000'000;
// The first probes lie this far from the guess, as a fraction of it (2^-30):
// farther than the doubles' error, near enough to take few steps.
constexpr int kGuessSpreadShift = 30;
// The term's payments are dated, but their dates change nothing: any first
// payment that leaves room for kMostPayments months will do.
constexpr Date kAnyFirstPayment{2000, 1, 1};

// The currency's smallest unit in counts; Currency holds four decimals, and no currency has more.
int CurrencyDigits(const Locale& locale) { return std::clamp(locale.currency_digits(), 0, 4); }

// `amount` in whole smallest units, rounded half away from zero as the money text shows it;
// kOutOfRange naming `entry` where the rounding leaves the range.
std::int64_t InUnits(Currency amount, std::int64_t unit, Entry entry) {
  const std::optional<Currency> rounded = RoundToMinorUnit(amount, unit);
  if (!rounded) ThrowError(ErrorCode::kOutOfRange, entry, amount.ToPlainDecimal());
  return rounded->count() / unit;
}

// The payment given, in smallest units; kBelowZero where it is not above 0 in them.
std::int64_t PaymentUnits(Currency payment, std::int64_t unit, const Locale& locale) {
  const std::int64_t units = InUnits(payment, unit, Entry::kGivenPayment);
  if (units <= 0) ThrowError(ErrorCode::kBelowZero, Entry::kGivenPayment, CurrencyText(payment, locale));
  return units;
}

// The amount given, in smallest units: above 0, else kNothingToRepay.
std::int64_t AmountUnits(Currency amount, std::int64_t unit, const Locale& locale) {
  const std::int64_t units = InUnits(amount, unit, Entry::kLoanAmount);
  if (units <= 0) ThrowError(ErrorCode::kNothingToRepay, Entry::kLoanAmount, CurrencyText(amount, locale));
  return units;
}

// The term's payments, as a schedule counts them: 1 to kMostPayments.
std::int32_t TermPayments(float years, const Locale& locale) {
  const std::int64_t payments = PaymentCount(years);
  if (payments < 1) ThrowError(ErrorCode::kNoPayments, Entry::kNumberOfYears, YearsText(years, locale));
  if (payments > kMostPayments)
    ThrowError(ErrorCode::kTooManyPayments, Entry::kNumberOfYears, YearsText(years, locale));
  return static_cast<std::int32_t>(payments);
}

// The largest amount in units, of those from 0 to `most`, that `fits` (true
// for 0, and for no amount above one it is false for), starting from `guess`
// (0 to `most`), the largest that fits by an estimate, near which the answer
// lies: probes the guess and below it, each farther than the last, until an
// amount fits, then the next unit and above it, each farther, until one does
// not, then halves the bracket. For a good guess, two probes.
template <typename Fits>
std::int64_t LargestFitting(std::int64_t most, std::int64_t guess, const Fits& fits) {
  constexpr std::int64_t kLargestSpread = std::numeric_limits<std::int64_t>::max() / 4;
  const std::int64_t first_spread = std::max<std::int64_t>(1, guess >> kGuessSpreadShift);
  const auto next_spread = [first_spread](std::int64_t spread) {
    return spread < first_spread ? first_spread : spread * 4;
  };
  std::int64_t low = 0;      // fits
  std::int64_t high = most;  // no amount above it fits
  for (std::int64_t spread = 0; guess - low > spread && spread <= kLargestSpread;
       spread = next_spread(spread)) {
    if (fits(guess - spread)) {
      low = guess - spread;
      break;
    }
    high = guess - spread - 1;
  }
  for (std::int64_t step = 1; high - low >= step && step <= kLargestSpread; step = next_spread(step)) {
    if (!fits(low + step)) {
      high = low + step - 1;
      break;
    }
    low += step;
  }
  while (low < high) {
    const std::int64_t middle = low + (high - low) / 2 + 1;  // above low: each step narrows
    if (fits(middle)) low = middle;
    else high = middle - 1;
  }
  return low;
}

// The level payment the main window shows for these terms, rounded to the
// unit; none where it has none to show.
std::optional<Currency> ShownPayment(const LoanTerms& terms, std::int64_t unit) {
  try {
    return RoundToMinorUnit(MonthlyPayment(terms), unit);
  } catch (const CalculationError&) {
    return std::nullopt;
  }
}

}  // namespace

Unknown UnknownOf(std::string_view amount, std::string_view rate, std::string_view years) {
  const std::pair<std::string_view, Entry> entries[] = {
      {amount, Entry::kLoanAmount}, {rate, Entry::kAnnualRate}, {years, Entry::kNumberOfYears}};
  int blank = 0;
  Entry given = Entry::kNone;
  Entry missing = Entry::kNone;
  for (const auto& [text, entry] : entries) {
    if (HoldsNothing(text)) {
      ++blank;
      missing = entry;
    } else {
      given = entry;
    }
  }
  if (blank == 0) ThrowError(ErrorCode::kNothingToSolve, Entry::kNone);
  if (blank > 1) ThrowError(ErrorCode::kTooLittleToSolve, blank == 2 ? given : Entry::kNone);
  if (missing == Entry::kLoanAmount) return Unknown::kAmount;
  return missing == Entry::kAnnualRate ? Unknown::kRate : Unknown::kTerm;
}

LoanQuestion ReadLoanQuestion(Unknown unknown, std::string_view payment, std::string_view amount,
                              std::string_view rate, std::string_view years, const Locale& locale) {
  LoanQuestion question;
  question.unknown = unknown;
  question.payment = ParseCurrency(payment, locale, Entry::kGivenPayment);
  if (question.payment.count() <= 0) ThrowError(ErrorCode::kBelowZero, Entry::kGivenPayment, payment);
  if (unknown != Unknown::kAmount) question.terms.amount = ParseCurrency(amount, locale, Entry::kLoanAmount);
  if (unknown != Unknown::kRate) {
    const RateAsRead typed_rate = ReadRateAsTyped(rate, locale, Entry::kAnnualRate);
    question.terms.rate_as_typed = typed_rate.value;
    question.terms.rate_decimal = typed_rate.decimal;
  }
  if (unknown != Unknown::kTerm) question.terms.years = ParseSingle(years, locale, Entry::kNumberOfYears);
  return question;
}

LoanSolution SolveAmount(Currency payment, const LoanTerms& rate_and_years, const Locale& locale,
                         const CostBesidePayment& beside) {
  // The terms of an amount: the amount's own payment, as the main window computes it.
  const auto terms_of = [&rate_and_years](std::int64_t counts) {
    LoanTerms terms = rate_and_years;
    terms.amount = Currency::FromCount(counts);
    return terms;
  };
  const float years = rate_and_years.years;
  LoanSolution solution;
  solution.unknown = Unknown::kAmount;
  solution.currency_digits = CurrencyDigits(locale);
  const std::int64_t unit = CountsPerMinorUnit(solution.currency_digits);
  const std::int64_t budget = PaymentUnits(payment, unit, locale);
  solution.payments = TermPayments(years, locale);
  solution.annual_rate = AnnualRateAsFraction(rate_and_years);
  const RangeInUnits range(unit);

  // The reference amount's payment, unrounded: where the formula fails for
  // it, fails for every amount (a rate of -1200 %), or the amount merely
  // takes it beyond the doubles, the amount of 0 tells which.
  std::optional<double> reference_payment;
  try {
    ++solution.payment_computations;
    reference_payment = UnroundedMonthlyPayment(terms_of(kReferenceUnits * unit));
  } catch (const CalculationError& error) {
    if (error.code() != ErrorCode::kArithmeticFault) throw;
    ++solution.payment_computations;
    UnroundedMonthlyPayment(terms_of(0));  // throws where no amount has a payment
  }
  // What is paid beside the payment for an amount of `units`, in units.
  const auto cost_beside = [&](std::int64_t units) -> std::int64_t {
    return beside ? InUnits(beside(Currency::FromCount(units * unit)), unit, Entry::kNone) : 0;
  };
  if (const std::int64_t least = cost_beside(0); least > budget)
    ThrowError(ErrorCode::kPaymentShortOfCosts, Entry::kGivenPayment,
               CurrencyText(Currency::FromCount(budget * unit), locale),
               CurrencyText(Currency::FromCount(least * unit), locale));
  // Past this point a failing payment is one too large for the doubles or
  // for Currency, and so above any payment given.
  // The largest amount found to fit so far, and its own payment.
  std::int64_t fitting_units = 0;
  Currency fitting_payment;
  const auto fits = [&](std::int64_t units) {
    ++solution.payment_computations;
    std::optional<Currency> rounded;
    try {
      rounded = RoundToMinorUnit(MonthlyPayment(terms_of(units * unit)), unit);
    } catch (const CalculationError& error) {
      if (error.code() == ErrorCode::kArithmeticFault || error.code() == ErrorCode::kOutOfRange) return false;
      throw;
    }
    std::int64_t monthly = 0;
    const bool fit = rounded &&
                     !portable::Overflows<portable::Arithmetic::kAdd>(rounded->count() / unit,
                                                                      cost_beside(units), monthly) &&
                     monthly <= budget;
    if (fit && units >= fitting_units) {
      fitting_units = units;
      fitting_payment = *rounded;
    }
    return fit;
  };
  // The payments are the reference's scaled: the answer lies where the
  // unrounded payment reaches the budget's last count before the rounding
  // takes it past the budget: half a unit less half a count (the payment is
  // rounded to counts with ties to even, then to units with halves away from
  // zero). A reference beyond the doubles (a rate of millions of percent)
  // leaves only small amounts, searched from 0; one of no payment or less (a
  // rate below -1200 %), every amount, searched from the top. The costs
  // beside the payment are taken as a line through their values for 0 and
  // for the reference amount, then, where that line gives an amount beyond
  // the reference, through it: the costs' rounding to units weighs less on
  // the slope there.
  std::int64_t guess = reference_payment ? range.most : 0;
  if (reference_payment && *reference_payment > 0) {
    const auto counts = [unit](std::int64_t units) {
      return static_cast<double>(units) * static_cast<double>(unit);
    };
    const double payment_per_unit = *reference_payment * static_cast<double>(Currency::kCountsPerUnit) /
                                    static_cast<double>(kReferenceUnits);
    const std::int64_t fixed_cost = cost_beside(0);
    const double boundary =
        counts(budget) - counts(fixed_cost) + (unit > 1 ? static_cast<double>(unit) / 2 - 0.5 : 0.5);
    // The amount where the payment and the costs on the line through 0 and `through` reach the boundary.
    const auto guess_through = [&](std::int64_t through) -> std::int64_t {
      const double cost_per_unit =
          (counts(cost_beside(through)) - counts(fixed_cost)) / static_cast<double>(through);
      const double target = boundary / (payment_per_unit + cost_per_unit);
      if (!(target > 0)) return 0;
      return target < static_cast<double>(range.most) ? static_cast<std::int64_t>(target) : range.most;
    };
    guess = guess_through(kReferenceUnits);
    if (beside && guess > kReferenceUnits && guess < range.most) guess = guess_through(guess);
  }
  const std::int64_t largest = LargestFitting(range.most, guess, fits);
  // The search ends at either end of the range only where every amount, or
  // none above 0, fits: no amount to give.
  const std::string budget_text = CurrencyText(Currency::FromCount(budget * unit), locale);
  if (largest == range.most) ThrowError(ErrorCode::kNoLargestAmount, Entry::kGivenPayment, budget_text);
  if (largest == 0)
    ThrowError(ErrorCode::kPaymentBuysNothing, Entry::kGivenPayment, budget_text,
               CurrencyText(Currency::FromCount(unit), locale));
  solution.terms = terms_of(largest * unit);
  solution.payment = Currency::FromCount(budget * unit);
  solution.last_payment = solution.payment;
  solution.terms_payment = fitting_payment;  // the search's last fit: `largest`'s
  return solution;
}

LoanSolution SolveTerm(Currency payment, const LoanTerms& amount_and_rate, const Locale& locale) {
  LoanSolution solution;
  solution.unknown = Unknown::kTerm;
  solution.currency_digits = CurrencyDigits(locale);
  const std::int64_t unit = CountsPerMinorUnit(solution.currency_digits);
  const std::int64_t budget = PaymentUnits(payment, unit, locale);
  const std::int64_t balance = AmountUnits(amount_and_rate.amount, unit, locale);
  solution.annual_rate = AnnualRateAsFraction(amount_and_rate);  // throws for a rate that is not finite

  // The balance falls only where the payment is above the first month's
  // interest; then each month's interest is at most that one.
  std::int64_t interest = 0;
  if (!MonthlyRate(TypedRateOf(amount_and_rate)).InterestOn(balance, interest) ||
      !RangeInUnits(unit).Holds(interest))
    ThrowBeyondRange("the interest", 1);
  // At -1200 % a year or below, the interest takes the whole balance and more.
  if (interest <= -balance) ThrowError(ErrorCode::kArithmeticFault, Entry::kAnnualRate);
  if (budget <= interest)
    ThrowError(ErrorCode::kPaymentShortOfInterest, Entry::kGivenPayment,
               CurrencyText(Currency::FromCount(budget * unit), locale),
               CurrencyText(Currency::FromCount(interest * unit), locale));

  // The schedule of `payments` payments at this level payment: it ends where
  // the payment clears the balance, or at its last payment, which then is
  // the balance left and its interest.
  const auto listed = [&](std::int32_t payments) {
    PaymentSchedule schedule;
    schedule.terms = amount_and_rate;
    schedule.terms.amount = Currency::FromCount(balance * unit);
    schedule.terms.years = static_cast<float>(payments) / kMonthsAYear;
    schedule.annual_rate = solution.annual_rate;
    schedule.currency_digits = solution.currency_digits;
    schedule.currency_code = locale.currency_code();
    schedule.opening_balance = schedule.terms.amount;
    schedule.totals.level_payment = Currency::FromCount(budget * unit);
    ListPayments(schedule, payments, kAnyFirstPayment, nullptr);
    return schedule;
  };
  PaymentSchedule schedule = listed(kMostPayments);
  if (schedule.totals.last_payment > schedule.totals.level_payment)
    ThrowError(ErrorCode::kTermBeyondLimit, Entry::kGivenPayment,
               CurrencyText(schedule.totals.level_payment, locale));
  // Where the payment is the main window's own for one payment fewer, that
  // loan is the answer, its last payment a little above the others: the
  // payment rounded down to the unit leaves a few units over at the end,
  // which would otherwise take a payment of their own.
  if (schedule.totals.payments > 1) {
    LoanTerms fewer = schedule.terms;
    fewer.years = static_cast<float>(schedule.totals.payments - 1) / kMonthsAYear;
    if (ShownPayment(fewer, unit) == schedule.totals.level_payment)
      schedule = listed(schedule.totals.payments - 1);
  }

  solution.payment = schedule.totals.level_payment;
  solution.payments = schedule.totals.payments;
  solution.last_payment = schedule.totals.last_payment;
  solution.terms = schedule.terms;
  solution.terms.years = static_cast<float>(solution.payments) / kMonthsAYear;
  // What the main window shows for the term taken to it: the payment, or a
  // little less where the last payment is smaller.
  solution.terms_payment = ShownPayment(solution.terms, unit).value_or(solution.payment);
  return solution;
}

LoanSolution SolveRate(Currency payment, const LoanTerms& amount_and_years, const Locale& locale) {
  const float years = amount_and_years.years;
  LoanSolution solution;
  solution.unknown = Unknown::kRate;
  solution.currency_digits = CurrencyDigits(locale);
  const std::int64_t unit = CountsPerMinorUnit(solution.currency_digits);
  const std::int64_t budget = PaymentUnits(payment, unit, locale);
  const Currency financed = Currency::FromCount(AmountUnits(amount_and_years.amount, unit, locale) * unit);
  solution.payments = TermPayments(years, locale);
  solution.payment = Currency::FromCount(budget * unit);
  solution.last_payment = solution.payment;
  // Payments that come to less than the amount are repaid only below 0 %.
  // Their total is below the amount, which Currency holds, where it is short.
  std::int64_t total = 0;
  if (!portable::Overflows<portable::Arithmetic::kMultiply>(budget, std::int64_t{solution.payments}, total) &&
      total < financed.count() / unit)
    ThrowError(ErrorCode::kPaymentsShortOfAmount, Entry::kGivenPayment,
               PaymentsInAllPhrase(CurrencyText(solution.payment, locale), YearsText(years, locale),
                                   years == 1, CurrencyText(Currency::FromCount(total * unit), locale)),
               CurrencyText(financed, locale));

  const std::vector<Currency> payments(static_cast<std::size_t>(solution.payments), solution.payment);
  long double monthly_rate = 0;
  try {
    monthly_rate = PeriodicRate(financed, payments);
  } catch (const CalculationError& error) {
    if (error.code() != ErrorCode::kNoRateInRange) throw;
    ThrowError(ErrorCode::kNoRateInRange, Entry::kGivenPayment, CurrencyText(financed, locale));
  }
  solution.annual_rate = AnnualPercentageRate(monthly_rate, kMonthsAYear);
  // To three decimals of a percentage, halves away from zero as the stated
  // rates round; as typed, a percentage above 1 and a fraction at or below.
  const long long thousandths = std::llround(solution.annual_rate * 100'000);  // below 1.2e7 in size
  const double rate_as_typed = thousandths > 1000 ? static_cast<double>(thousandths) / 1000
                                                  : static_cast<double>(thousandths) / 100'000;
  solution.terms = {financed, rate_as_typed, years, TypedRate::Nearest(rate_as_typed)};
  // The rounded rate's own payment: a few units off the one given where the
  // rate's fourth decimal weighs more than a unit (7.511 % pays 699.97 of 700).
  const std::optional<Currency> shown = RoundToMinorUnit(MonthlyPayment(solution.terms), unit);
  if (!shown) ThrowBeyondRange("the monthly payment", 1);
  solution.terms_payment = *shown;
  return solution;
}

LoanSolution Solve(const LoanQuestion& question, const Locale& locale, const CostBesidePayment& beside) {
  const LoanTerms& terms = question.terms;
  switch (question.unknown) {
    case Unknown::kAmount: return SolveAmount(question.payment, terms, locale, beside);
    case Unknown::kTerm: return SolveTerm(question.payment, terms, locale);
    case Unknown::kRate: return SolveRate(question.payment, terms, locale);
  }
  return SolveAmount(question.payment, terms, locale, beside);
}

}  // namespace veltrane
