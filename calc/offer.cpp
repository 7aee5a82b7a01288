/*
 * Builds an offer from a loan schedule and its two fees, then answers what it has cost at a given
 * time and when one of two offers becomes the cheaper. The reading functions fill the terms, and
 * the ComputeOffer overloads lead into the one that takes a finished schedule. That one records
 * the running cost after each payment. The later lookups turn months or days into a count of
 * payments and use it as an index into those costs, so entry n must stay the cost after n
 * payments, with entry 0 before the first.
 */
#include "calc/offer.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "calc/date.h"
#include "calc/internal/minor_unit.h"
#include "calc/internal/periodic_rate.h"
#include "calc/internal/portable.h"
#include "calc/number_text.h"
#include "calc/plan.h"

namespace veltrane {
namespace {

// The offer's figure `compute` sums; kOfferOutOfRange naming `figure` (and
// the entry `cause`, where one is to blame) where it leaves the range.
template <typename Compute>
Currency OfferFigure(const char* figure, Entry cause, Compute&& compute) {
  return FigureInRange(ErrorCode::kOfferOutOfRange, cause, figure, compute);
}

// The fee rounded to the currency's smallest unit, where it is 0 or more.
Currency FeeInSmallestUnit(Currency fee, std::int64_t unit, Entry which, const Locale& locale) {
  // The sign is tested before rounding, so that a negative fee smaller than half a unit is refused
  // too instead of becoming 0.
  if (fee.count() < 0) ThrowError(ErrorCode::kBelowZero, which, CurrencyText(fee, locale));
  const std::optional<Currency> rounded = RoundToMinorUnit(fee, unit);
  if (!rounded) ThrowError(ErrorCode::kOutOfRange, which, fee.ToPlainDecimal());
  return *rounded;
}

// Who is to blame where no rate fits: the fees, where the loan's own
// payments, without them, have a rate (all 0, as a rate far below -100 % a
// year rounds them, have none), else the annual rate.
Entry CauseOfNoRate(const PaymentSchedule& schedule, const OfferFees& fees) {
  std::vector<Currency> payments;
  payments.reserve(schedule.rows.size());
  for (const ScheduleRow& row : schedule.rows) payments.push_back(row.payment);
  // The rate itself is thrown away: only whether one exists without the fees matters here.
  try {
    PeriodicRate(schedule.opening_balance, payments);
  } catch (const CalculationError&) {
    return Entry::kAnnualRate;
  }
  // With both fees above 0 the upfront fee is the one named.
  if (fees.upfront.count() > 0) return Entry::kUpfrontFee;
  return fees.monthly.count() > 0 ? Entry::kMonthlyFee : Entry::kAnnualRate;
}

}  // namespace

Currency ReadFee(std::string_view text, const Locale& locale, Entry which) {
  if (text.empty()) return {};
  Currency fee;
  try {
    fee = ParseCurrency(text, locale, which);
  } catch (const CalculationError& error) {
    // Any other error goes on to the caller, so text that is no number is never taken for a
    // missing fee.
    if (error.code() == ErrorCode::kEmpty) return {};  // blanks alone: no fee
    throw;
  }
  if (fee.count() < 0) ThrowError(ErrorCode::kBelowZero, which, text);
  return fee;
}

// A result of 0 stands for the whole term and comes only from an empty entry where `empty` allows
// it; an entry that is read gives at least 1 or throws.
std::int32_t ReadMonthsKept(std::string_view text, const Locale& locale, EmptyKept empty) {
  float years = 0;
  try {
    years = ParseSingle(text, locale, Entry::kYearsKept);
  } catch (const CalculationError& error) {
    if (error.code() == ErrorCode::kEmpty && empty == EmptyKept::kWholeTerm) return 0;
    throw;
  }
  const std::int64_t months = PaymentCount(years);
  if (months < 1) ThrowError(ErrorCode::kNoPayments, Entry::kYearsKept, text);
  // The limit is applied in 64 bits, ahead of the narrowing, so a huge count ends at kMostPayments
  // and cannot wrap.
  return static_cast<std::int32_t>(std::min<std::int64_t>(months, kMostPayments));
}

OfferTerms ReadOfferTerms(std::string_view amount, std::string_view rate, std::string_view years,
                          std::string_view upfront_fee, std::string_view monthly_fee, const Locale& locale) {
  OfferTerms terms;
  // Where several entries are bad, this order decides which one is reported: the loan's first,
  // then the upfront fee, then the monthly fee.
  terms.loan = ReadLoanTerms(amount, rate, years, locale);
  terms.fees.upfront = ReadFee(upfront_fee, locale, Entry::kUpfrontFee);
  terms.fees.monthly = ReadFee(monthly_fee, locale, Entry::kMonthlyFee);
  return terms;
}

Offer ComputeOffer(const OfferTerms& terms, const Locale& locale) {
  return ComputeOffer(terms, locale, Date());
}

Offer ComputeOffer(const OfferTerms& terms, const Locale& locale, Date first_payment) {
  return ComputeOffer(ComputeSchedule(terms.loan, locale, first_payment, terms.frequency), terms.fees,
                      locale);
}

Offer ComputeOffer(PaymentSchedule schedule, const OfferFees& fees, const Locale& locale) {
  Offer offer;
  const std::int64_t unit = CountsPerMinorUnit(schedule.currency_digits);
  offer.fees.upfront = FeeInSmallestUnit(fees.upfront, unit, Entry::kUpfrontFee, locale);
  offer.fees.monthly = FeeInSmallestUnit(fees.monthly, unit, Entry::kMonthlyFee, locale);

  const Currency opening = schedule.opening_balance;
  if (opening.count() <= 0)
    ThrowError(ErrorCode::kNothingFinanced, Entry::kLoanAmount, CurrencyText(opening, locale));
  // Both in range, the opening balance above 0 and the fee not below: no overflow.
  offer.amount_financed = Currency::FromCount(opening.count() - offer.fees.upfront.count());
  // A fee equal to the loan is refused as well: 1,000 less a fee of 1,000 leaves nothing to work
  // out a rate on.
  if (offer.amount_financed.count() <= 0)
    ThrowError(ErrorCode::kNothingFinanced, Entry::kUpfrontFee, CurrencyText(offer.amount_financed, locale));

  // The payments with their fee, and month by month what the loan has cost.
  std::vector<Currency> payments;
  payments.reserve(schedule.rows.size());
  offer.cumulative_cost.reserve(schedule.rows.size() + 1);
  // Each entry is what has been paid plus what is still owed. A loan of 1,000 with an upfront fee
  // of 20 starts at 1,020; after a payment of 100 plus a monthly fee of 2, with 910 still owed, it
  // is 122 + 910 = 1,032. Less the 1,000 borrowed, that is a cost of 32: 22 in fees and 10 in
  // interest.
  offer.cumulative_cost.push_back(
      OfferFigure("cost at the start", Entry::kUpfrontFee, [&] { return offer.fees.upfront + opening; }));
  Currency paid = offer.fees.upfront;
  for (const ScheduleRow& row : schedule.rows) {
    const Currency payment = OfferFigure("payment with its monthly fee", Entry::kMonthlyFee,
                                         [&] { return row.payment + offer.fees.monthly; });
    payments.push_back(payment);
    paid = OfferFigure("total paid", Entry::kNone, [&] { return paid + payment; });
    offer.cumulative_cost.push_back(
        OfferFigure("cost so far", Entry::kNone, [&] { return paid + row.balance; }));
  }
  offer.total_paid = paid;
  offer.total_interest = schedule.totals.total_interest;
  offer.total_cost = OfferFigure("total cost", Entry::kNone, [&] { return paid - opening; });

  try {
    // Fees count twice over in this rate: the upfront fee lowers the amount received and the
    // monthly fee raises each payment. The rate is for one payment period, which is why the yearly
    // rates below need the number of payments a year.
    offer.monthly_rate = PeriodicRate(offer.amount_financed, payments);
  } catch (const CalculationError& error) {
    if (error.code() != ErrorCode::kNoRateInRange) throw;
    ThrowError(ErrorCode::kNoRateInRange, CauseOfNoRate(schedule, offer.fees),
               CurrencyText(offer.amount_financed, locale));
  }
  const int payments_a_year = PaymentsAYear(schedule.frequency);
  offer.apr = static_cast<double>(AnnualPercentageRate(offer.monthly_rate, payments_a_year));
  offer.aprc = static_cast<double>(AnnualPercentageRateOfCharge(offer.monthly_rate, payments_a_year));
  // Moved only now, since the steps above, the error path included, still read the schedule.
  offer.schedule = std::move(schedule);
  return offer;
}

// `month` is a count of payments. Counts past the end give the last cost, so an offer that has run
// out keeps its final figure in comparisons.
Currency CumulativeCostAt(const Offer& offer, std::int32_t month) {
  const std::vector<Currency>& costs = offer.cumulative_cost;
  // Needed before the cast below, which would turn a negative count into a huge one and pick the
  // last cost.
  if (month <= 0) return costs.front();
  return costs[std::min(static_cast<std::size_t>(month), costs.size() - 1)];
}

// A monthly schedule has one payment a month, so the count comes back as it is, not cut to the
// term; CumulativeCostAt does that.
std::int32_t PaymentsWithinMonths(const Offer& offer, std::int32_t months) {
  const std::vector<ScheduleRow>& rows = offer.schedule.rows;
  if (offer.schedule.frequency == Frequency::kMonthly || rows.empty() || months <= 0) return months;
  Date end;
  // Payment number `months` + 1 of a monthly series falls `months` months after the first, and
  // that day is excluded. With payments every 14 days from 1 January, one month ends on 1 February
  // and holds three: 1, 15 and 29 January.
  if (!LastPaymentDate(rows.front().date, {PaymentStep::Unit::kMonths, 1}, std::int64_t{months} + 1, end))
    return static_cast<std::int32_t>(rows.size());  // past the last year: every payment
  const auto before_end = std::lower_bound(rows.begin(), rows.end(), end,
                                           [](const ScheduleRow& row, Date day) { return row.date < day; });
  return static_cast<std::int32_t>(before_end - rows.begin());
}

Currency CostOverMonths(const Offer& offer, std::int32_t months) {
  return OfferFigure("cost so far", Entry::kNone, [&] {
    return CumulativeCostAt(offer, PaymentsWithinMonths(offer, months)) - offer.schedule.opening_balance;
  });
}

// Counts the payments up to and including day `days`, day 0 being the first payment. With payments
// on days 0, 14 and 28, day 13 gives 1 and day 14 gives 2. The binary search relies on rows in
// date order.
std::int32_t PaymentsWithinDays(const Offer& offer, std::int32_t days) {
  const std::vector<ScheduleRow>& rows = offer.schedule.rows;
  if (rows.empty()) return 0;
  const std::int32_t first = DayIndex(rows.front().date);
  const auto after = std::upper_bound(
      rows.begin(), rows.end(), days,
      [first](std::int32_t day, const ScheduleRow& row) { return day < DayIndex(row.date) - first; });
  return static_cast<std::int32_t>(after - rows.begin());
}

Currency CumulativeCostAfterDays(const Offer& offer, std::int32_t days) {
  return CumulativeCostAt(offer, PaymentsWithinDays(offer, days));
}

namespace {

// Days from an offer's first payment to its payment at `index` (from 0).
std::int32_t DaysIn(const Offer& offer, std::size_t index) {
  const std::vector<ScheduleRow>& rows = offer.schedule.rows;
  return DayIndex(rows[index].date) - DayIndex(rows.front().date);
}

// FindBreakEven where an offer is not paid monthly: the costs after each day
// either pays on, from the end back for as long as the cheaper stays below.
BreakEven FindBreakEvenByDays(const Offer& first, const Offer& second) {
  // Each offer's days run from its own first payment, so offers that start on different dates are
  // still compared from a common day 0. Costs change only on these days, so no others need
  // testing.
  std::vector<std::int32_t> days;
  days.reserve(first.schedule.rows.size() + second.schedule.rows.size());
  for (const Offer* offer : {&first, &second})
    for (std::size_t i = 0; i < offer->schedule.rows.size(); ++i) days.push_back(DaysIn(*offer, i));
  std::sort(days.begin(), days.end());
  days.erase(std::unique(days.begin(), days.end()), days.end());
  const auto below = [&](const Offer& cheaper, const Offer& dearer, std::int32_t day) {
    return CumulativeCostAfterDays(cheaper, day) < CumulativeCostAfterDays(dearer, day);
  };
  BreakEven result;
  // On the last day both offers have made all their payments. Equal costs there leave the result
  // without a cheaper offer.
  if (below(first, second, days.back())) result.cheaper = BreakEven::Cheaper::kFirst;
  else if (below(second, first, days.back())) result.cheaper = BreakEven::Cheaper::kSecond;
  else return result;
  const Offer& cheaper = result.cheaper == BreakEven::Cheaper::kFirst ? first : second;
  const Offer& dearer = result.cheaper == BreakEven::Cheaper::kFirst ? second : first;
  // Searching from the end skips a lead that is later lost. If the cheaper offer is below on days
  // 0, 28 and 42 but not on day 14, the answer is day 28.
  std::size_t from = days.size() - 1;
  while (from > 0 && below(cheaper, dearer, days[from - 1])) --from;
  result.from_day = days[from];
  const Date start = first.schedule.rows.front().date;
  // Months count from 1 on the calendar of `first`, whichever offer is cheaper: from 1 January,
  // day 0 is in month 1 and day 31, 1 February, in month 2.
  result.from_month = WholeMonthsBetween(start, DateOfDayIndex(DayIndex(start) + result.from_day)) + 1;
  return result;
}

}  // namespace

BreakEven FindBreakEven(const Offer& first, const Offer& second) {
  if (first.schedule.frequency != Frequency::kMonthly || second.schedule.frequency != Frequency::kMonthly)
    return FindBreakEvenByDays(first, second);
  // Runs to the end of the longer offer; the shorter one stays at its last cost from its own end
  // on.
  const std::int32_t months = std::max(first.schedule.totals.payments, second.schedule.totals.payments);
  const auto first_below = [&](std::int32_t month) {
    return CumulativeCostAt(first, month) < CumulativeCostAt(second, month);
  };
  const auto second_below = [&](std::int32_t month) {
    return CumulativeCostAt(second, month) < CumulativeCostAt(first, month);
  };
  BreakEven result;
  if (first_below(months)) result.cheaper = BreakEven::Cheaper::kFirst;
  else if (second_below(months)) result.cheaper = BreakEven::Cheaper::kSecond;
  else return result;
  const bool first_cheaper = result.cheaper == BreakEven::Cheaper::kFirst;
  // Back from the end, for as long as the cheaper one stays below.
  std::int32_t from = months;
  while (from > 1 && (first_cheaper ? first_below(from - 1) : second_below(from - 1))) --from;
  result.from_month = from;
  // Month n is paid in row n - 1, which the shorter offer may not have: for month 30 of offers
  // with 24 and 36 payments, row 29 exists only in the second.
  const std::size_t row = static_cast<std::size_t>(from) - 1;
  const Offer& longer = first.schedule.rows.size() > row ? first : second;
  result.from_day = DaysIn(longer, row);
  return result;
}

}  // namespace veltrane
