// Solving for what a monthly payment buys, on any payment and terms.
// Input: byte 0 picks the monetary locale, whose currency has 0, 2 or 3
// digits (bits 3-4); byte 1 what is solved for (its value modulo 3: the
// amount, the term, the rate), and with bit 7 how the rest gives the figures:
//  - clear: ordinary figures: 4 bytes of the payment in smallest units, 5 of
//    the amount in smallest units, 2 of the rate in hundredths of a percent
//    (signed), 2 of the term in quarters of a year (1 to 200: a whole number
//    of months that 32 bits hold exactly, as the payment formula takes them);
//    then, for the amount, a byte of what is paid beside the payment each
//    month in hundreds of units, and a byte of a yearly share of the amount
//    beside it too, in hundredths of a percent;
//  - set: the bits themselves, which reach values no entry reads as: 8 bytes
//    of the payment's count, 8 of the amount's, 8 of the rate's double, 4 of
//    the years' float.
//
// Checked: solving gives an answer or a CalculationError with a message,
// nothing else; the amount's payment, as the main window shows it, with the
// costs beside it, is never above the payment given, and one unit more pays
// more (or is beyond the range of Currency); the term's payments, taken month by month with each
// interest the exact product rounded half away from zero (the tests'
// decimal reference), clear the balance exactly with the last, and not
// before it; the check's payment is the one the answer's terms give, and
// the entries the answer is taken to the main window with read back to its
// terms; for ordinary figures, the amount takes at most 40 payments
// computed, and, for amounts up to 10^10 units, the payment at the rate
// found (unrounded) is the payment given within a unit.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "calc/internal/minor_unit.h"
#include "calc/solution_text.h"
#include "calc/solve.h"
#include "fuzz_locales.h"
#include "tests/calc/decimal_reference.h"

namespace {

using veltrane::CalculationError;
using veltrane::Currency;
using veltrane::LoanSolution;
using veltrane::Locale;
using veltrane::Unknown;

// The compiler's own 128 bits, not calc/portable.h: an oracle apart from the code it checks.
__extension__ using Wide = __int128;

struct Given {
  Currency payment;
  Currency amount;
  double rate_as_typed = 0;
  float years = 0;
};

[[noreturn]] void Fail(const char* what, const Given& given) {
  std::fprintf(stderr, "%s: payment %s, amount %s, rate %.17g, years %.9g\n", what,
               given.payment.ToPlainDecimal().c_str(), given.amount.ToPlainDecimal().c_str(),
               given.rate_as_typed, static_cast<double>(given.years));
  std::abort();
}

template <typename Number>
Number Take(const std::uint8_t* data, std::size_t bytes) {
  Number value{};
  std::memcpy(&value, data, bytes);
  return value;
}

// The payment the main window shows for these terms, in counts; none where it has none in Currency.
std::optional<std::int64_t> ShownPayment(Currency amount, double rate_as_typed, float years,
                                         std::int64_t unit) {
  try {
    const std::optional<Currency> shown = veltrane::RoundToMinorUnit(
        veltrane::MonthlyPayment({amount, rate_as_typed, years, std::nullopt}), unit);
    if (shown) return shown->count();
  } catch (const CalculationError&) {
  }
  return std::nullopt;
}

// What the ordinary figures may pay beside the payment, in counts: `fixed`
// units a month and a yearly `percent` of the amount, its twelfth rounded
// half up to the unit; capped where it would leave the range.
struct CostsBeside {
  std::int64_t unit = 1;
  std::int64_t fixed = 0;
  int hundredths_of_a_percent = 0;

  Currency operator()(Currency amount) const {
    const Wide units = amount.count() / unit;
    const Wide share = (units * hundredths_of_a_percent * 2 + 120000) / 240000;  // ÷ 100 ÷ 100 ÷ 12
    const Wide most = std::numeric_limits<std::int64_t>::max() / unit / 2;
    const Wide total = fixed + share;
    return Currency::FromCount(static_cast<std::int64_t>((total < most ? total : most) * unit));
  }
};

void CheckAmount(const LoanSolution& solution, const Given& given, std::int64_t unit, bool ordinary,
                 const CostsBeside& beside) {
  const Currency amount = solution.terms.amount;
  if (amount.count() < 0 || amount.count() % unit != 0) Fail("an amount not in whole units", given);
  // The payment and the costs beside it, in counts.
  const auto monthly = [&](Currency loan) -> std::optional<Wide> {
    const std::optional<std::int64_t> shown = ShownPayment(loan, given.rate_as_typed, given.years, unit);
    if (!shown) return std::nullopt;
    return Wide{*shown} + beside(loan).count();
  };
  if (amount.count() <= 0) Fail("an amount of nothing given as an answer", given);
  const std::optional<Wide> paid = monthly(amount);
  if (!paid || *paid > solution.payment.count()) Fail("the amount's payment is above the payment", given);
  if (ShownPayment(amount, given.rate_as_typed, given.years, unit) != solution.terms_payment.count())
    Fail("the check's payment is not the amount's", given);
  if (amount.count() <= Currency::Max().count() - unit) {
    const std::optional<Wide> next = monthly(Currency::FromCount(amount.count() + unit));
    if (next && *next <= solution.payment.count()) Fail("a unit more still pays no more", given);
  }
  if (ordinary && solution.payment_computations > 40) Fail("more than 40 payments computed", given);
}

void CheckTerm(const LoanSolution& solution, const Given& given, std::int64_t unit) {
  const std::int64_t level = solution.payment.count() / unit;
  if (solution.payments < 1 || solution.payments > veltrane::kMostPayments)
    Fail("the term's payments", given);
  if (veltrane::PaymentCount(solution.terms.years) != solution.payments) Fail("the term's years", given);
  Wide balance = solution.terms.amount.count() / unit;
  for (std::int32_t month = 1; month <= solution.payments; ++month) {
    const Wide owed = balance + veltrane::testing::ReferenceInterestUnits(static_cast<std::int64_t>(balance),
                                                                          given.rate_as_typed);
    if (month < solution.payments) {
      if (owed <= level) Fail("the loan is cleared before the term's last payment", given);
      balance = owed - level;
    } else if (owed != solution.last_payment.count() / unit || owed <= 0) {
      Fail("the last payment does not clear the balance", given);
    }
  }
  // The last payment above the others only where the payment is the main window's own for the term.
  const std::optional<std::int64_t> shown =
      ShownPayment(solution.terms.amount, given.rate_as_typed, solution.terms.years, unit);
  if (solution.last_payment > solution.payment && shown != solution.payment.count())
    Fail("a last payment above the others for a term the payment is not the main window's for", given);
  if (shown && *shown != solution.terms_payment.count()) Fail("the check's payment is not the term's", given);
}

void CheckRate(const LoanSolution& solution, const Given& given, std::int64_t unit) {
  const double annual = static_cast<double>(solution.annual_rate);
  const double as_typed = annual * 100 > 1 ? annual * 100 : annual;
  const std::optional<std::int64_t> shown = ShownPayment(solution.terms.amount, as_typed, given.years, unit);
  if (!shown) Fail("no payment at the rate found", given);
  const std::int64_t exact =
      veltrane::MonthlyPayment({solution.terms.amount, as_typed, given.years, std::nullopt}).count();
  if (std::llabs(exact - solution.payment.count()) > unit)
    Fail("the rate's payment is not the payment", given);
}

// The check's payment is the one the terms give, and the entries the answer
// is taken to the main window with read back to the terms.
void CheckTexts(const LoanSolution& solution, const Given& given, std::int64_t unit, const Locale& locale) {
  const veltrane::SolutionEntries entries = veltrane::SolutionEntryTexts(solution, locale);
  veltrane::LoanTerms read;
  try {
    read = veltrane::ReadLoanTerms(entries.amount, entries.rate, entries.years, locale);
  } catch (const CalculationError&) {
    Fail("the entries taken do not read", given);
  }
  if (read.amount != solution.terms.amount) Fail("the amount taken reads otherwise", given);
  if (veltrane::AnnualRateAsFraction(read) != veltrane::AnnualRateAsFraction(solution.terms))
    Fail("the rate taken reads otherwise", given);
  if (veltrane::PaymentCount(read.years) != veltrane::PaymentCount(solution.terms.years))
    Fail("the years taken read otherwise", given);
  if (solution.unknown == Unknown::kRate) {
    const std::optional<Currency> rate_payment =
        veltrane::RoundToMinorUnit(veltrane::MonthlyPayment(solution.terms), unit);
    if (!rate_payment || *rate_payment != solution.terms_payment)
      Fail("the check's payment is not the rate's", given);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const Locale& locale = veltrane::fuzzing::MonetaryLocale(0, (data[0] >> 3) & 3);
  const std::int64_t unit = veltrane::CountsPerMinorUnit(locale.currency_digits());
  const auto unknown = static_cast<Unknown>((data[1] & 0x7F) % 3);
  const bool ordinary = (data[1] & 0x80) == 0;
  Given given;
  CostsBeside beside{unit, 0, 0};
  if (ordinary) {
    if (size < 2 + 4 + 5 + 2 + 2) return 0;
    given.payment = Currency::FromCount(std::int64_t{Take<std::uint32_t>(data + 2, 4)} * unit);
    given.amount = Currency::FromCount(Take<std::int64_t>(data + 6, 5) * unit);
    const double percent = Take<std::int16_t>(data + 11, 2) / 100.0;
    given.rate_as_typed = percent > 1 ? percent : percent / 100;
    given.years = static_cast<float>(1 + Take<std::uint16_t>(data + 13, 2) % 200) / 4.0f;
    if (size >= 17) beside = {unit, std::int64_t{data[15]} * 100, data[16]};
  } else {
    if (size < 2 + 8 + 8 + 8 + 4) return 0;
    given.payment = Currency::FromCount(Take<std::int64_t>(data + 2, 8));
    given.amount = Currency::FromCount(Take<std::int64_t>(data + 10, 8));
    given.rate_as_typed = Take<double>(data + 18, 8);
    given.years = Take<float>(data + 26, 4);
  }
  // A rate that was never text: its shortest decimal stands for it, as for the reference.
  const veltrane::LoanTerms terms{given.amount, given.rate_as_typed, given.years, std::nullopt};
  try {
    LoanSolution solution;
    switch (unknown) {
      case Unknown::kAmount:
        if (beside.fixed == 0 && beside.hundredths_of_a_percent == 0) {
          solution = veltrane::SolveAmount(given.payment, terms, locale);
        } else {
          solution = veltrane::SolveAmount(given.payment, terms, locale, beside);
        }
        CheckAmount(solution, given, unit, ordinary, beside);
        break;
      case Unknown::kTerm:
        solution = veltrane::SolveTerm(given.payment, terms, locale);
        CheckTerm(solution, given, unit);
        break;
      case Unknown::kRate:
        solution = veltrane::SolveRate(given.payment, terms, locale);
        // Payments short of the amount are refused: no rate found is below 0 % to three decimals.
        if (std::llround(solution.annual_rate * 100'000) < 0) Fail("a rate below 0 solved", given);
        // The rate is found within about 1e-12 a month, which moves the payment by up to
        // half the amount × 1e-12: within a unit for amounts up to 10^10 units.
        if (ordinary && solution.terms.amount.count() / unit <= 10'000'000'000)
          CheckRate(solution, given, unit);
        break;
    }
    if (veltrane::SolutionLine(solution, locale).value.empty() ||
        veltrane::SolutionCheck(solution, locale).empty())
      Fail("an answer without its text", given);
    CheckTexts(solution, given, unit, locale);
  } catch (const CalculationError& error) {
    if (std::strlen(error.what()) == 0) Fail("an error without a message", given);
  }
  return 0;
}
