// The schedule as a chart: the balance over the term as a line, against the
// left axis, and each year's interest and principal as stacked bars, against
// the right one; the axes in the numeric locale's numbers.
#pragma once

#include <QString>

#include "calc/locale.h"
#include "calc/schedule.h"

class QChart;

namespace veltrane::ui {

// A new chart of the schedule, for a QChartView to own.
QChart* MakeScheduleChart(const PaymentSchedule& schedule, const Locale& locale);

// What the chart shows, in one sentence for screen readers:
//   "The balance goes from $100,000.00 to $0.00 over 360 payments, and
//    interest is 53.7% of the $215,838.19 paid."
QString ChartDescription(const PaymentSchedule& schedule, const Locale& locale);

}  // namespace veltrane::ui
