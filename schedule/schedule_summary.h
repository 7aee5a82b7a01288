// What the schedule's window and its PDF say above the table: the terms the
// schedule was made from, then its figures, each a caption and a value in
// the locale's money and number text.
//
//   100000 at 6 % over 30 years, en_US:
//     heading  "$100,000.00 at 6% a year, 360 monthly payments"
//     Loan amount      $100,000.00
//     Annual rate      6%            (a typed 0.9 shows as 90%)
//     Monthly payment  $599.55
//     Payments         360
//     Last payment     ...           (only where it differs from the others)
//     Total paid       $215,838.19
//     Total interest   $115,838.19
#pragma once

#include <vector>

#include <QString>

#include "calc/locale.h"
#include "calc/schedule.h"

namespace veltrane::ui {

struct SummaryLine {
  QString caption;
  QString value;
};

QString ScheduleHeading(const PaymentSchedule& schedule, const Locale& locale);
std::vector<SummaryLine> ScheduleSummary(const PaymentSchedule& schedule, const Locale& locale);

}  // namespace veltrane::ui
