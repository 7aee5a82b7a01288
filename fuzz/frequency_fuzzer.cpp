// Schedules and plans at every payment frequency, on any typed terms.
// Input: byte 0 picks the locale the entries are typed in (bits 0-2) and the
// monetary locale, whose currency has 0, 2 or 3 digits (bits 3-4); byte 1
// the frequency (bits 0-2) and the effect (bit 3: lower the payment); bytes 2
// and 3 the first payment: the year 2000 + byte 2 × 31 (to reach the year
// 9999), month and day from byte 3; then text lines: the amount, the rate,
// the years, and extras as "every 200@12", "yearly 1000", "once 5000@2030-06".
//
// Checked: a schedule or a CalculationError, nothing else; in both schedules
// every identity holds: payment (and extra) = interest + principal, each
// balance is the one before less the principal, each interest is the balance
// times the rate's decimal ÷ the payments a year rounded half away from zero,
// no more rows than the term's payments, every row but the last pays the
// level payment, the last leaves 0, each date a step after the one before
// (7 or 14 days, 3 or 12 months and twice a month as the calendar has them,
// computed here on their own), the totals are the sums; the accelerated
// level payment is the monthly one ÷ 2 or ÷ 4 rounded; the comparison with
// monthly payments is the difference of the two schedules' interest; as
// offers, the APR is the payments a year times the rate a period, the one
// cheaper in the end costs less from its break-even day on and not on the
// day either pays before it, and the payments within a time kept grow with it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "calc/frequency.h"
#include "calc/internal/periodic_rate.h"
#include "calc/offer.h"
#include "calc/plan.h"
#include "calc/schedule.h"
#include "fuzz_locales.h"

namespace {

using veltrane::CalculationError;
using veltrane::Currency;
using veltrane::Date;
using veltrane::Frequency;
using veltrane::LoanPlan;
using veltrane::LoanTerms;
using veltrane::PaymentSchedule;

// The compiler's own 128 bits: an oracle apart from the code it checks.
__extension__ using Wide = __int128;

[[noreturn]] void Fail(const char* what, const PaymentSchedule& schedule, long long payment = 0) {
  std::fprintf(stderr, "%s (payment %lld, %s): amount %s, rate %.17g, years %.9g\n", what, payment,
               std::string(veltrane::FrequencyOption(schedule.frequency)).c_str(),
               schedule.terms.amount.ToPlainDecimal().c_str(), schedule.terms.rate_as_typed,
               static_cast<double>(schedule.terms.years));
  std::abort();
}

std::string_view NextLine(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  const std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return line;
}

int Sign(Wide value) { return (value > 0) - (value < 0); }

// The rate a payment as numerator ÷ denominator, from the decimal as typed;
// none where the scale is beyond 128 bits.
struct Fraction {
  Wide numerator = 0;
  Wide denominator = 1;
};

std::optional<Fraction> RateOf(const PaymentSchedule& schedule) {
  const veltrane::TypedRate rate = veltrane::TypedRateOf(schedule.terms);
  const int payments_a_year = veltrane::PaymentsAYear(schedule.frequency);
  if (rate.digits == 0) return Fraction{0, payments_a_year};
  int exponent = rate.exponent;
  if (exponent > 4 || exponent < -17) return std::nullopt;
  Wide one = 1;
  for (int e = exponent; e < 0; ++e) one *= 10;
  const Wide digits = static_cast<Wide>(rate.digits);
  const bool percentage = !rate.negative && (exponent > 0 ? true : digits > one);
  if (percentage) exponent -= 2;
  if (exponent > 2 || exponent < -17) return std::nullopt;
  Fraction fraction{rate.negative ? -digits : digits, payments_a_year};
  for (; exponent > 0; --exponent) fraction.numerator *= 10;
  for (; exponent < 0; ++exponent) fraction.denominator *= 10;
  return fraction;
}

bool InterestIsRounded(std::int64_t balance, const std::optional<Fraction>& rate, std::int64_t interest) {
  if (!rate) return true;
  const Wide exact = Wide{balance} * rate->numerator;
  const Wide error = exact - Wide{interest} * rate->denominator;
  if (2 * error > rate->denominator || 2 * error < -rate->denominator) return false;
  if (2 * error == rate->denominator || 2 * error == -rate->denominator) return Sign(error) != Sign(exact);
  return true;
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
int LengthOf(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}
Date Plus(Date date, int days) {  // day by day, at most 14
  int year = date.year, month = date.month, day = date.day + days;
  while (day > LengthOf(year, month)) {
    day -= LengthOf(year, month);
    if (++month > 12) month = 1, ++year;
  }
  return {static_cast<std::int16_t>(year), static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(day)};
}

// Whether `next` is a step after `date` from the first payment `first`.
bool FollowsOn(Date first, Date date, Date next, Frequency frequency) {
  const veltrane::PaymentStep step = veltrane::StepOf(frequency);
  using Unit = veltrane::PaymentStep::Unit;
  if (step.unit == Unit::kDays) return next == Plus(date, step.count);
  const int months = (next.year - date.year) * 12 + (next.month - date.month);
  if (step.unit == Unit::kMonths)
    return months == step.count && next.day == std::min<int>(first.day, LengthOf(next.year, next.month));
  // Twice a month: the earlier day, then 15 days later in the same month
  // (or the month's last), then the earlier day of the next month.
  const int earlier = first.day <= 15                                                    ? first.day
                      : first.day < 30 && first.day == LengthOf(first.year, first.month) ? 15
                                                                                         : first.day - 15;
  const int later = std::min(earlier + 15, LengthOf(next.year, next.month));
  const int earlier_here = std::min(earlier, LengthOf(next.year, next.month));
  if (months == 0) return next.day == later && date.day < later;
  return months == 1 && next.day == earlier_here;
}

void Check(const PaymentSchedule& schedule, Date first, bool with_extras) {
  const std::int64_t unit = Currency::kCountsPerUnit / [&] {
    std::int64_t scale = 1;
    for (int i = 0; i < schedule.currency_digits; ++i) scale *= 10;
    return scale;
  }();
  const auto& rows = schedule.rows;
  if (rows.empty() || rows.size() > static_cast<std::size_t>(veltrane::TermPayments(schedule)) ||
      rows.size() > static_cast<std::size_t>(veltrane::kMostPayments))
    Fail("row count", schedule);
  if (rows.front().date != first) Fail("the first date", schedule, 1);
  const std::optional<Fraction> rate = RateOf(schedule);
  Wide balance = schedule.opening_balance.count(), paid = 0, interest = 0, principal = 0, extras = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const veltrane::ScheduleRow& row = rows[i];
    const long long number = row.month;
    if (row.month != static_cast<std::int32_t>(i + 1)) Fail("numbering", schedule, number);
    if (Wide{row.payment.count()} + row.extra.count() != Wide{row.interest.count()} + row.principal.count())
      Fail("payment and extra are not interest plus principal", schedule, number);
    if (Wide{row.balance.count()} != balance - row.principal.count())
      Fail("balance not carried", schedule, number);
    if (!InterestIsRounded(static_cast<std::int64_t>(balance / unit), rate, row.interest.count() / unit))
      Fail("interest is not the rounded product", schedule, number);
    if (row.extra.count() < 0 || (!with_extras && row.extra.count() != 0)) Fail("an extra", schedule, number);
    const bool last = i + 1 == rows.size();
    if (!last && !with_extras && row.payment != schedule.totals.level_payment)
      Fail("not the level payment", schedule, number);
    if (i > 0 && !FollowsOn(first, rows[i - 1].date, row.date, schedule.frequency))
      Fail("not a step after the payment before", schedule, number);
    balance = row.balance.count();
    paid += Wide{row.payment.count()} + row.extra.count();
    interest += row.interest.count();
    principal += row.principal.count();
    extras += row.extra.count();
  }
  if (balance != 0) Fail("the balance does not end at zero", schedule);
  if (paid != schedule.totals.total_paid.count() || interest != schedule.totals.total_interest.count() ||
      principal != schedule.opening_balance.count() || extras != schedule.totals.total_extra.count())
    Fail("the totals", schedule);
  const int divisor = veltrane::AccelerationDivisor(schedule.frequency);
  if (divisor != 0) {
    const Currency monthly =
        veltrane::LevelPayment(schedule.terms, Frequency::kMonthly, schedule.currency_digits);
    const Wide units = Wide{monthly.count()} / unit;
    const Wide magnitude = units < 0 ? -units : units;
    Wide part = (2 * magnitude + divisor) / (2 * divisor);
    if (units < 0) part = -part;
    if (Wide{schedule.totals.level_payment.count()} != part * unit) Fail("the accelerated payment", schedule);
  }
  const std::string csv = veltrane::ScheduleCsv(schedule);
  std::size_t records = 0;
  for (std::size_t at = 0; (at = csv.find("\r\n", at)) != std::string::npos; at += 2) ++records;
  if (records != rows.size() + 1) Fail("the CSV has not a record a row", schedule);
}

// Days from an offer's first payment to each of its payments.
std::int32_t DaysOf(const veltrane::Offer& offer, std::size_t index) {
  return veltrane::DayIndex(offer.schedule.rows[index].date) -
         veltrane::DayIndex(offer.schedule.rows.front().date);
}

// The cumulative cost after every payment within `days` of the first, counted here one by one.
Wide CostAfter(const veltrane::Offer& offer, std::int32_t days) {
  std::size_t made = 0;
  while (made < offer.schedule.rows.size() && DaysOf(offer, made) <= days) ++made;
  return offer.cumulative_cost[made].count();
}

void CheckOffers(const PaymentSchedule& schedule, const PaymentSchedule& monthly,
                 const veltrane::Locale& locale) {
  veltrane::Offer offer, monthly_offer;
  try {
    offer = veltrane::ComputeOffer(schedule, {}, locale);
    monthly_offer = veltrane::ComputeOffer(monthly, {}, locale);
  } catch (const CalculationError&) {
    return;
  }
  const int payments_a_year = veltrane::PaymentsAYear(schedule.frequency);
  if (offer.apr != static_cast<double>(offer.monthly_rate * payments_a_year)) Fail("the APR", schedule);
  std::int32_t within = 0;
  for (const std::int32_t months : {1, 12, 60, 600}) {
    const std::int32_t now = veltrane::PaymentsWithinMonths(offer, months);
    if (now < within || now > static_cast<std::int32_t>(schedule.rows.size()))
      Fail("the payments within a time", schedule);
    within = now;
  }
  if (schedule.rows.size() > 2000 || monthly.rows.size() > 2000) return;  // the count here is quadratic
  const veltrane::BreakEven found = veltrane::FindBreakEven(offer, monthly_offer);
  if (found.cheaper == veltrane::BreakEven::Cheaper::kNeither) {
    if (offer.total_paid != monthly_offer.total_paid)
      Fail("neither cheaper, yet the totals differ", schedule);
    return;
  }
  const bool first = found.cheaper == veltrane::BreakEven::Cheaper::kFirst;
  const veltrane::Offer& cheaper = first ? offer : monthly_offer;
  const veltrane::Offer& dearer = first ? monthly_offer : offer;
  if (found.from_month < 1 || found.from_day < 0) Fail("the break-even's month", schedule);
  // Every day either pays on from the break-even on, and the one before it.
  std::int32_t before = -1;
  for (const veltrane::Offer* either : {&offer, &monthly_offer}) {
    for (std::size_t i = 0; i < either->schedule.rows.size(); ++i) {
      const std::int32_t day = DaysOf(*either, i);
      if (day >= found.from_day && CostAfter(cheaper, day) >= CostAfter(dearer, day))
        Fail("the cheaper is not below after its break-even", schedule, static_cast<long long>(i + 1));
      if (day < found.from_day) before = std::max(before, day);
    }
  }
  if (before >= 0 && CostAfter(cheaper, before) < CostAfter(dearer, before))
    Fail("the break-even could be sooner", schedule);
}

LoanPlan ReadPlanLines(std::string_view rest, const veltrane::Locale& locale, LoanPlan plan) {
  while (!rest.empty()) {
    const std::string_view line = NextLine(rest);
    const std::size_t space = line.find(' ');
    const std::string_view word = line.substr(0, space);
    const std::string_view value =
        space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    if (word != "every" && word != "yearly" && word != "once") continue;
    veltrane::ExtraPayment extra;
    extra.kind = word == "every"    ? veltrane::ExtraKind::kEveryMonth
                 : word == "yearly" ? veltrane::ExtraKind::kEveryYear
                                    : veltrane::ExtraKind::kOnce;
    const std::size_t at = value.find('@');
    extra.amount = veltrane::ReadExtraAmount(value.substr(0, at), locale, veltrane::AmountEntry(extra.kind));
    extra.start = at == std::string_view::npos ? veltrane::DefaultStart(extra.kind, plan.frequency)
                                               : veltrane::ReadPaymentRef(value.substr(at + 1), locale,
                                                                          veltrane::StartEntry(extra.kind));
    plan.extras.push_back(extra);
  }
  return plan;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const veltrane::Locale& locale = veltrane::fuzzing::MonetaryLocale(data[0] & 7, (data[0] >> 3) & 3);
  LoanPlan plan;
  plan.frequency = veltrane::kFrequencies[data[1] & 7];
  plan.effect =
      (data[1] & 8) != 0 ? veltrane::ExtraEffect::kLowerPayment : veltrane::ExtraEffect::kShorterTerm;
  const int year = std::min(2000 + data[2] * 31, veltrane::kLastYear);
  const int month = 1 + data[3] % 12;
  plan.first_payment = {static_cast<std::int16_t>(year), static_cast<std::uint8_t>(month),
                        static_cast<std::uint8_t>(std::min(1 + data[3] / 8, LengthOf(year, month)))};
  LoanTerms terms;
  try {
    std::string_view rest(reinterpret_cast<const char*>(data + 4), size - 4);
    const std::string_view amount = NextLine(rest);
    const std::string_view rate = NextLine(rest);
    const std::string_view years = NextLine(rest);
    terms = veltrane::ReadLoanTerms(amount, rate, years, locale);
    plan = ReadPlanLines(rest, locale, plan);
  } catch (const CalculationError& error) {
    if (std::strlen(error.what()) == 0) std::abort();
    return 0;
  }
  try {
    const veltrane::PlannedSchedule planned = veltrane::ComputePlannedSchedule(terms, plan, locale);
    Check(planned.without_extras, plan.first_payment, false);
    Check(planned.with_extras, plan.first_payment, !plan.extras.empty());
    if (planned.against_monthly) {
      if (plan.frequency == Frequency::kMonthly) Fail("a comparison with itself", planned.with_extras);
      const PaymentSchedule monthly = veltrane::ComputeSchedule(terms, locale, plan.first_payment);
      CheckOffers(planned.without_extras, monthly, locale);
      if (Wide{planned.against_monthly->interest_saved.count()} !=
              Wide{monthly.totals.total_interest.count()} -
                  planned.with_extras.totals.total_interest.count() ||
          planned.against_monthly->payoff_monthly != monthly.rows.back().date)
        Fail("the comparison with monthly payments", planned.with_extras);
    }
  } catch (const CalculationError& error) {
    if (std::strlen(error.what()) == 0) std::abort();
  }
  return 0;
}
