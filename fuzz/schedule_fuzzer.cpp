// ComputeSchedule, and a plan's schedule with extra payments, on any terms.
// Input: byte 0 picks the locale the entries are typed in (bits 0-2) and the
// monetary locale, whose currency has 0, 2 or 3 digits (bits 3-4); bit 7 of
// byte 1 says how the rest gives the terms and the plan:
//  - clear: text lines, the amount, the rate and the years, then the plan's
//    fields as the command line takes them: "first 2027-01-31", "monthly
//    200@12", "yearly 1000", "once 5000@2030-06", "lower";
//  - set: the terms' bits (8 bytes of count, 8 of double, 4 of float), which
//    reach values no entry reads as, not-a-number among them; a byte of the
//    first payment's month and day and the effect; then 8 bytes an extra
//    (its kind, its start by number or as months after the first payment,
//    its amount in counts).
//
// Checked: the terms and the plan give schedules or a CalculationError,
// nothing else; in the plain schedule every identity holds: payment =
// interest + principal, each balance is the one before less the principal,
// each interest is within half the smallest unit of the balance times the
// rate's shortest decimal ÷ 12 and rounds a half away from zero, every row
// but the last pays the level payment and leaves a balance on the side of
// zero it started on, the last leaves exactly 0, the rows are dated a month
// apart, the totals are the sums, and the CSV has a record a row; in the
// plan's schedule, the same for payment + extra, no extra is negative or
// takes the balance below zero, the principal sums to the opening balance,
// the total paid is the interest and the opening balance, and the savings
// are the differences of the two.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/plan.h"
#include "calc/schedule.h"
#include "fuzz_locales.h"
#include "tests/calc/decimal_reference.h"

namespace {

using veltrane::CalculationError;
using veltrane::Currency;
using veltrane::Date;
using veltrane::ExtraPayment;
using veltrane::LoanPlan;
using veltrane::LoanTerms;
using veltrane::Locale;
using veltrane::PaymentSchedule;

// The compiler's own 128 bits, not calc/internal/portable.h: an oracle apart from the code it checks.
__extension__ using Wide = __int128;

[[noreturn]] void Fail(const char* what, const LoanTerms& terms, long long month = 0) {
  std::fprintf(stderr, "%s (month %lld): amount %s, rate %.17g, years %.9g\n", what, month,
               terms.amount.ToPlainDecimal().c_str(), terms.rate_as_typed, static_cast<double>(terms.years));
  std::abort();
}

std::string_view NextLine(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  const std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return line;
}

int Sign(Wide value) { return (value > 0) - (value < 0); }

// The month's rate as numerator ÷ denominator: the rate's shortest decimal
// (the tests' reference: printed with ever more digits until it reads back),
// ÷ 100 where it is a percentage, ÷ 12; none where the scale is beyond what
// the check below can hold in 128 bits.
struct MonthlyFraction {
  Wide numerator = 0;  // signed
  Wide denominator = 1;
};

std::optional<MonthlyFraction> MonthlyFractionOf(double rate_as_typed) {
  if (rate_as_typed == 0) return MonthlyFraction{0, 12};
  const veltrane::testing::Decimal decimal = veltrane::testing::ShortestDecimal(rate_as_typed);
  int exponent = decimal.exponent - (rate_as_typed > 1 ? 2 : 0);
  if (exponent > 2 || exponent < -17) return std::nullopt;
  Wide digits = 0;
  for (int digit : decimal.digits) digits = digits * 10 + digit;
  MonthlyFraction fraction{rate_as_typed < 0 ? -digits : digits, 12};
  for (; exponent > 0; --exponent) fraction.numerator *= 10;
  for (; exponent < 0; ++exponent) fraction.denominator *= 10;
  return fraction;
}

// Whether `interest` is balance × rate rounded half away from zero, all in
// whole units, where the check fits in 128 bits.
bool InterestIsRounded(std::int64_t balance, const std::optional<MonthlyFraction>& rate,
                       std::int64_t interest) {
  if (!rate) return true;                              // beyond what this check can scale; the tests cover it
  const Wide exact = Wide{balance} * rate->numerator;  // the product × denominator: below 2^63 × 10^20
  const Wide rounded = Wide{interest} * rate->denominator;
  const Wide error = exact - rounded;  // within half the denominator
  if (2 * error > rate->denominator || 2 * error < -rate->denominator) return false;
  // At exactly half, away from zero: the rounded value is the larger in size.
  if (2 * error == rate->denominator || 2 * error == -rate->denominator) return Sign(error) != Sign(exact);
  return true;
}

std::int64_t UnitOf(const PaymentSchedule& schedule) {
  std::int64_t unit = 1;
  for (int i = schedule.currency_digits; i < 4; ++i) unit *= 10;
  return unit;
}

void Check(const PaymentSchedule& schedule, const LoanTerms& terms, const Locale& locale,
           Date first_payment) {
  const std::int64_t unit = UnitOf(schedule);
  const auto& rows = schedule.rows;
  if (rows.empty() || rows.size() > static_cast<std::size_t>(veltrane::kMostPayments))
    Fail("row count", terms);
  // No more rows than months in the term, counted up to a whole one.
  if (static_cast<double>(rows.size()) > std::ceil(static_cast<double>(terms.years) * 12))
    Fail("more rows than months", terms);
  if (schedule.totals.payments != static_cast<std::int32_t>(rows.size())) Fail("payments total", terms);
  const std::optional<MonthlyFraction> monthly_rate = MonthlyFractionOf(terms.rate_as_typed);
  const int opening_sign = Sign(schedule.opening_balance.count());
  Wide balance = schedule.opening_balance.count(), paid = 0, interest = 0, principal = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const veltrane::ScheduleRow& row = rows[i];
    const long long month = row.month;
    if (row.month != static_cast<std::int32_t>(i + 1)) Fail("month numbering", terms, month);
    if (Wide{row.payment.count()} != Wide{row.interest.count()} + row.principal.count())
      Fail("payment is not interest plus principal", terms, month);
    if (Wide{row.balance.count()} != balance - row.principal.count())
      Fail("balance not carried", terms, month);
    for (Currency figure : {row.payment, row.interest, row.principal, row.balance})
      if (figure.count() % unit != 0) Fail("a figure finer than the smallest unit", terms, month);
    if (!InterestIsRounded(static_cast<std::int64_t>(balance) / unit, monthly_rate,
                           row.interest.count() / unit))
      Fail("interest is not the rounded product", terms, month);
    if (row.extra.count() != 0) Fail("an extra without a plan", terms, month);
    const int months = first_payment.month - 1 + static_cast<int>(i);
    const int year = first_payment.year + months / 12, month_of_year = months % 12 + 1;
    if (row.date.year != year || row.date.month != month_of_year ||
        row.date.day != std::min<int>(first_payment.day, veltrane::DaysInMonth(year, month_of_year)))
      Fail("not a month after the payment before", terms, month);
    const bool last = i + 1 == rows.size();
    if (!last && row.payment != schedule.totals.level_payment) Fail("not the level payment", terms, month);
    if (!last && Sign(row.balance.count()) != opening_sign)
      Fail("went past zero without ending", terms, month);
    balance = row.balance.count();
    paid += row.payment.count();
    interest += row.interest.count();
    principal += row.principal.count();
  }
  if (balance != 0) Fail("the balance does not end at zero", terms);
  if (schedule.totals.last_payment != rows.back().payment) Fail("last payment total", terms);
  if (paid != schedule.totals.total_paid.count()) Fail("total paid", terms);
  if (interest != schedule.totals.total_interest.count()) Fail("total interest", terms);
  if (principal != schedule.totals.total_principal.count() || principal != schedule.opening_balance.count())
    Fail("total principal", terms);
  if (rows.size() > 1 && veltrane::CurrencyText(rows.front().payment, locale) !=
                             veltrane::CurrencyText(veltrane::MonthlyPayment(terms), locale))
    Fail("the level payment is not the payment's text", terms);

  const std::string csv = veltrane::ScheduleCsv(schedule);
  std::size_t records = 0;
  for (std::size_t at = 0; (at = csv.find("\r\n", at)) != std::string::npos; at += 2) ++records;
  if (records != rows.size() + 1) Fail("the CSV has not a record a row", terms);
}

// A plan with extras is of a positive amount; one without is the plain schedule.
void CheckPlan(const veltrane::PlannedSchedule& planned, const LoanTerms& terms, bool with_extras_given) {
  const PaymentSchedule& with = planned.with_extras;
  const PaymentSchedule& without = planned.without_extras;
  const std::int64_t unit = UnitOf(with);
  const std::optional<MonthlyFraction> monthly_rate = MonthlyFractionOf(terms.rate_as_typed);
  if (with.rows.empty() || static_cast<std::int64_t>(with.rows.size()) > veltrane::PaymentCount(terms.years))
    Fail("the plan's row count", terms);
  Wide balance = with.opening_balance.count(), paid = 0, interest = 0, principal = 0, extras = 0;
  for (std::size_t i = 0; i < with.rows.size(); ++i) {
    const veltrane::ScheduleRow& row = with.rows[i];
    const long long month = row.month;
    if (row.month != static_cast<std::int32_t>(i + 1)) Fail("the plan's numbering", terms, month);
    if (i < without.rows.size() && row.date != without.rows[i].date) Fail("the plan's dates", terms, month);
    if (Wide{row.payment.count()} + row.extra.count() != Wide{row.interest.count()} + row.principal.count())
      Fail("payment and extra are not interest plus principal", terms, month);
    if (Wide{row.balance.count()} != balance - row.principal.count())
      Fail("the plan's balance not carried", terms, month);
    if (row.extra.count() < 0) Fail("a negative extra", terms, month);
    if (with_extras_given && row.balance.count() < 0)
      Fail("an extra took the balance below zero", terms, month);
    if (i + 1 < with.rows.size() && row.balance.count() == 0)
      Fail("paid off before the last row", terms, month);
    if (!InterestIsRounded(static_cast<std::int64_t>(balance) / unit, monthly_rate,
                           row.interest.count() / unit))
      Fail("the plan's interest is not the rounded product", terms, month);
    balance = row.balance.count();
    paid += Wide{row.payment.count()} + row.extra.count();
    interest += row.interest.count();
    principal += row.principal.count();
    extras += row.extra.count();
  }
  if (balance != 0) Fail("the plan's balance does not end at zero", terms);
  if (principal != with.opening_balance.count())
    Fail("the plan's principal is not the opening balance", terms);
  if (paid != interest + with.opening_balance.count()) Fail("the plan's total paid", terms);
  if (paid != with.totals.total_paid.count() || interest != with.totals.total_interest.count() ||
      extras != with.totals.total_extra.count())
    Fail("the plan's totals", terms);
  const veltrane::PlanSavings& savings = planned.savings;
  if (savings.payments_without != without.totals.payments || savings.payments_with != with.totals.payments ||
      savings.months_sooner != without.totals.payments - with.totals.payments ||
      savings.payoff_with != with.rows.back().date || savings.payoff_without != without.rows.back().date ||
      Wide{savings.interest_saved.count()} != Wide{without.totals.total_interest.count()} - interest ||
      savings.total_extra.count() != extras)
    Fail("the savings", terms);
}

// The plan's fields as text lines, read as the command line reads them.
LoanPlan ReadPlanLines(std::string_view rest, const Locale& locale) {
  LoanPlan plan;
  plan.first_payment = {2027, 1, 1};
  while (!rest.empty()) {
    const std::string_view line = NextLine(rest);
    const std::size_t space = line.find(' ');
    const std::string_view word = line.substr(0, space);
    const std::string_view value =
        space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    if (word == "first") {
      plan.first_payment = veltrane::ReadIsoDate(value, veltrane::Entry::kFirstPaymentDate);
    } else if (word == "lower") {
      plan.effect = veltrane::ExtraEffect::kLowerPayment;
    } else if (word == "monthly" || word == "yearly" || word == "once") {
      ExtraPayment extra;
      extra.kind = word == "monthly"  ? veltrane::ExtraKind::kEveryMonth
                   : word == "yearly" ? veltrane::ExtraKind::kEveryYear
                                      : veltrane::ExtraKind::kOnce;
      const std::size_t at = value.find('@');
      extra.amount =
          veltrane::ReadExtraAmount(value.substr(0, at), locale, veltrane::AmountEntry(extra.kind));
      extra.start = at == std::string_view::npos ? veltrane::DefaultStart(extra.kind)
                                                 : veltrane::ReadPaymentRef(value.substr(at + 1), locale,
                                                                            veltrane::StartEntry(extra.kind));
      plan.extras.push_back(extra);
    }
  }
  return plan;
}

// The plan in bytes: one of the first payment's day and the effect, then 8 an extra.
LoanPlan ReadPlanBytes(const std::uint8_t* data, std::size_t size) {
  LoanPlan plan;
  plan.first_payment = {2027, 1, 1};
  if (size == 0) return plan;
  plan.first_payment = {static_cast<std::int16_t>(2000 + (data[0] & 0x3F)),
                        static_cast<std::uint8_t>(1 + data[0] % 12),
                        static_cast<std::uint8_t>(1 + (data[0] >> 3) % 31)};
  if (plan.first_payment.day > veltrane::DaysInMonth(plan.first_payment.year, plan.first_payment.month))
    plan.first_payment.day = 1;
  plan.effect =
      (data[0] & 0x40) != 0 ? veltrane::ExtraEffect::kLowerPayment : veltrane::ExtraEffect::kShorterTerm;
  for (std::size_t at = 1; at + 8 <= size; at += 8) {
    ExtraPayment extra;
    extra.kind = static_cast<veltrane::ExtraKind>(data[at] % 3);
    std::uint16_t start = 0;
    std::memcpy(&start, data + at + 1, 2);
    if ((start & 0x8000) != 0) {  // as a month: so many after the first payment's
      const int index = veltrane::MonthIndex(veltrane::MonthOf(plan.first_payment)) + (start & 0x3FFF) - 8;
      extra.start = veltrane::PaymentRef::InMonth(
          {static_cast<std::int16_t>(index / 12 + 1), static_cast<std::uint8_t>(index % 12 + 1)});
    } else {
      extra.start = veltrane::PaymentRef::Number(static_cast<std::int16_t>(start));
    }
    std::int32_t counts = 0;
    std::memcpy(&counts, data + at + 3, 4);
    extra.amount = Currency::FromCount(std::int64_t{counts} * (data[at + 7] & 0x0F));
    plan.extras.push_back(extra);
  }
  return plan;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const Locale& locale = veltrane::fuzzing::MonetaryLocale(data[0] & 7, (data[0] >> 3) & 3);
  LoanTerms terms;
  LoanPlan plan;
  try {
    if ((data[1] & 0x80) != 0) {
      if (size < 2 + 8 + 8 + 4) return 0;
      std::int64_t count = 0;
      std::memcpy(&count, data + 2, 8);
      terms.amount = Currency::FromCount(count);
      std::memcpy(&terms.rate_as_typed, data + 10, 8);
      std::memcpy(&terms.years, data + 18, 4);
      plan = ReadPlanBytes(data + 22, size - 22);
    } else {
      std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
      const std::string_view amount = NextLine(rest);
      const std::string_view rate = NextLine(rest);
      const std::string_view years = NextLine(rest);
      terms = veltrane::ReadLoanTerms(amount, rate, years, locale);
      plan = ReadPlanLines(rest, locale);
    }
  } catch (const CalculationError& error) {
    // The number readers have fuzzers of their own; the plan's readers must say why.
    if (std::strlen(error.what()) == 0) Fail("an error without a message", terms);
    return 0;
  }
  try {
    const veltrane::PlannedSchedule planned = veltrane::ComputePlannedSchedule(terms, plan, locale);
    Check(planned.without_extras, terms, locale, plan.first_payment);
    CheckPlan(planned, terms, !plan.extras.empty());
  } catch (const CalculationError& error) {
    if (std::strlen(error.what()) == 0) Fail("an error without a message", terms);
  }
  return 0;
}
