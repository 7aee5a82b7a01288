// Home costs beside a plan's schedule, on any loan, home value and mortgage
// insurance. Input: byte 0 picks the locale the fields are typed in (bits
// 0-2) and the monetary locale, whose currency has 0, 2 or 3 digits (bits
// 3-4); byte 1 how the rest gives the costs:
//  - bit 7 clear: figures: bit 0 says the insurance never ends, bit 1 that
//    there is no home value, bit 2 that extras lower the payment; then 5
//    bytes of the amount in smallest units, 2 of the rate in hundredths of a
//    percent (signed), 2 of the term in quarters of a year (1 to 200), 5 of
//    the home value in smallest units, 2 of the mortgage insurance in
//    hundredths of a percent a year, a byte of the ratio it ends at in whole
//    percent, 3 of an extra every month and 4 of an extra once, in smallest
//    units, and 2 of the payment the extra once goes with;
//  - bit 7 set: the fields' texts, one a line, read for a loan of 100,000
//    at 6 % over 30 years.
//
// Checked: the costs are computed or refused with a CalculationError that
// has a message, nothing else; mortgage insurance is never charged with a
// payment before which the balance is at or below the ratio × the home value
// (exactly, in 128 bits), nor after the first payment that brings it there,
// and is charged, a twelfth of the yearly share of the amount rounded half
// away from zero, with every payment before; with no home value or no end,
// with every payment; its total is the sum of what the rows charge, and the
// costs beside the payment for solving are the first row's.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "calc/home_costs.h"
#include "calc/internal/minor_unit.h"
#include "calc/plan.h"
#include "fuzz_locales.h"

namespace {

using veltrane::CalculationError;
using veltrane::Currency;

// The compiler's own 128 bits, not calc/portable.h: an oracle apart from the code it checks.
__extension__ using Wide = __int128;

[[noreturn]] void Fail(const char* what, std::int32_t payment) {
  std::fprintf(stderr, "%s (payment %d)\n", what, payment);
  std::abort();
}

template <typename Number>
Number Take(const std::uint8_t* data, std::size_t bytes) {
  Number value{};
  std::memcpy(&value, data, bytes);
  return value;
}

void CheckTexts(const std::uint8_t* data, std::size_t size, const veltrane::Locale& typed_in,
                const veltrane::Locale& money) {
  std::vector<std::string> lines(6);
  std::size_t line = 0;
  for (std::size_t i = 0; i < size && line < lines.size(); ++i) {
    if (data[i] == '\n') ++line;
    else lines[line] += static_cast<char>(data[i]);
  }
  const veltrane::HomeCostsRead read =
      veltrane::ReadHomeCosts({lines[0], lines[1], lines[2], lines[3], lines[4], lines[5]}, typed_in);
  for (const veltrane::HomeCostFault& fault : read.faults)
    if (fault.message.empty()) Fail("a fault without a message", 0);
  if (!read.faults.empty()) return;
  const veltrane::PaymentSchedule schedule =
      veltrane::ComputeSchedule({Currency::FromCount(100000'0000), 6, 30, std::nullopt}, money, {2027, 1, 1});
  try {
    veltrane::ComputeHomeCosts(read.costs, schedule);
  } catch (const CalculationError& error) {
    if (std::strlen(error.what()) == 0) Fail("an error without a message", 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const veltrane::Locale& locale = veltrane::fuzzing::MonetaryLocale(data[0] & 7, (data[0] >> 3) & 3);
  if ((data[1] & 0x80) != 0) {
    CheckTexts(data + 2, size - 2, veltrane::fuzzing::PickLocale(data[0]).locale, locale);
    return 0;
  }
  if (size < 2 + 5 + 2 + 2 + 5 + 2 + 1 + 3 + 4 + 2) return 0;
  const std::int64_t unit = veltrane::CountsPerMinorUnit(locale.currency_digits());
  const bool never = (data[1] & 1) != 0;
  const bool no_home_value = (data[1] & 2) != 0;
  const std::int64_t amount_units = Take<std::int64_t>(data + 2, 5);
  const double percent = Take<std::int16_t>(data + 7, 2) / 100.0;
  const float years = static_cast<float>(1 + Take<std::uint16_t>(data + 9, 2) % 200) / 4.0f;
  const std::int64_t value_units = 1 + Take<std::int64_t>(data + 11, 5);
  const std::uint16_t insurance_hundredths = Take<std::uint16_t>(data + 16, 2);
  const std::uint8_t ratio_percent = data[18];
  const std::int64_t monthly_extra = Take<std::int64_t>(data + 19, 3);
  const std::int64_t once_extra = Take<std::int64_t>(data + 22, 4);
  const std::uint16_t once_payment = Take<std::uint16_t>(data + 26, 2);

  veltrane::HomeCosts costs;
  if (!no_home_value) costs.home_value = Currency::FromCount(value_units * unit);
  costs.mortgage_insurance = veltrane::TypedRate{false, insurance_hundredths, -4};
  if (insurance_hundredths == 0) costs.mortgage_insurance = veltrane::TypedRate{};
  costs.mortgage_insurance_end =
      never ? veltrane::MortgageInsuranceEnd::Never()
            : veltrane::MortgageInsuranceEnd{false, ratio_percent == 0
                                                        ? veltrane::TypedRate{}
                                                        : veltrane::TypedRate{false, ratio_percent, -2}};
  const veltrane::LoanTerms terms{Currency::FromCount(amount_units * unit),
                                  percent > 1 ? percent : percent / 100, years, std::nullopt};
  veltrane::LoanPlan plan{
      {2027, 1, 1},
      {},
      (data[1] & 4) != 0 ? veltrane::ExtraEffect::kLowerPayment : veltrane::ExtraEffect::kShorterTerm};
  if (monthly_extra > 0)
    plan.extras.push_back({veltrane::ExtraKind::kEveryMonth, Currency::FromCount(monthly_extra * unit),
                           veltrane::DefaultStart(veltrane::ExtraKind::kEveryMonth)});
  if (once_extra > 0)
    plan.extras.push_back({veltrane::ExtraKind::kOnce, Currency::FromCount(once_extra * unit),
                           veltrane::PaymentRef::Number(1 + once_payment % 480)});
  try {
    const veltrane::PaymentSchedule schedule =
        veltrane::ComputePlannedSchedule(terms, plan, locale).with_extras;
    const veltrane::HomeCostSchedule result = veltrane::ComputeHomeCosts(costs, schedule);
    // A twelfth of the yearly share of the amount, half away from zero, in units.
    const Wide opening_units = schedule.opening_balance.count() / unit;
    const Wide expected_units =
        opening_units <= 0 ? 0 : (opening_units * insurance_hundredths + 60000) / 120000;
    if (Wide{result.monthly.mortgage_insurance.count()} != expected_units * unit)
      Fail("the mortgage insurance is not its rounded twelfth", 0);

    const bool ends = !no_home_value && !never;
    // Balance × 100 against the value × the ratio in whole percent: exact.
    const auto at_or_below = [&](Currency balance) {
      return Wide{balance.count()} * 100 <= Wide{value_units} * unit * ratio_percent;
    };
    Currency before = schedule.opening_balance;
    bool ended = ends && at_or_below(before);
    Currency total;
    for (std::size_t i = 0; i < schedule.rows.size(); ++i) {
      const auto payment = static_cast<std::int32_t>(i + 1);
      const Currency charged = result.Row(schedule.rows[i], i).costs.mortgage_insurance;
      if (ended && charged != Currency()) Fail("charged after its end or at or below the ratio", payment);
      if (!ended && charged != result.monthly.mortgage_insurance) Fail("not charged before its end", payment);
      total += charged;
      before = schedule.rows[i].balance;
      if (ends && at_or_below(before)) ended = true;
    }
    if (total != result.totals.costs.mortgage_insurance) Fail("the total is not the rows' sum", 0);
    // Each year's sums, by calendar and by loan year, add up to the totals.
    for (const veltrane::YearGrouping grouping :
         {veltrane::YearGrouping::kCalendarYear, veltrane::YearGrouping::kLoanYear}) {
      const std::vector<veltrane::HomeCostRow> years = veltrane::HomeCostYears(result, schedule, grouping);
      if (years.size() != veltrane::ScheduleYears(schedule, grouping).size())
        Fail("a year's costs for each of the schedule's years", 0);
      Wide insured = 0, paid = 0;
      for (const veltrane::HomeCostRow& year : years) {
        insured += year.costs.mortgage_insurance.count();
        paid += year.total.count();
      }
      if (insured != Wide{result.totals.costs.mortgage_insurance.count()})
        Fail("the years' mortgage insurance is not the total", 0);
      if (paid != Wide{result.totals.total.count()}) Fail("the years' totals are not the total paid", 0);
    }
    if (!schedule.rows.empty() &&
        veltrane::CostsBeside(costs, schedule.currency_digits)(schedule.opening_balance) !=
            result.Row(schedule.rows[0], 0).costs.Sum())
      Fail("the costs beside the payment are not the first row's", 1);
  } catch (const CalculationError& error) {
    if (std::strlen(error.what()) == 0) Fail("an error without a message", 0);
  }
  return 0;
}
