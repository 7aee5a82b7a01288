// The schedule's rows summed year by year.
#include <string>
#include <vector>

#include "calc/error.h"
#include "calc/schedule.h"

namespace veltrane {

std::vector<YearRow> ScheduleYears(const PaymentSchedule& schedule, YearGrouping grouping) {
  std::vector<YearRow> years;
  std::int32_t year = 0;
  const int payments_a_year = PaymentsAYear(schedule.frequency);
  try {
    // The rows come in date order, so a year's rows are next to each other.
    for (const ScheduleRow& row : schedule.rows) {
      year =
          grouping == YearGrouping::kCalendarYear ? row.date.year : YearOfPayment(row.month, payments_a_year);
      if (years.empty() || years.back().year != year) years.push_back({year, 0, {}, {}, {}, {}});
      YearRow& sum = years.back();
      ++sum.payments;
      sum.interest += row.interest;
      sum.principal += row.principal;
      sum.extra += row.extra;
      sum.balance = row.balance;
    }
  } catch (const CalculationError& error) {
    if (error.code() != ErrorCode::kOutOfRange) throw;
    ThrowError(ErrorCode::kScheduleOutOfRange, Entry::kNone, "the figures of year " + std::to_string(year));
  }
  return years;
}

}  // namespace veltrane
