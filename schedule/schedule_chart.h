// The schedule as a chart: the balance over the term as a line, against the
// left axis, and each year's interest and principal (the presentation's
// yearly figures) as stacked bars, against the right one; the axes in the
// numeric locale's numbers.
#pragma once

#include "calc/schedule_presentation.h"

class QChart;

namespace veltrane::ui {

// A new chart of the schedule, for a QChartView to own. What it shows, in a
// sentence for screen readers, is SchedulePresentation::ChartDescription().
QChart* MakeScheduleChart(const SchedulePresentation& presentation);

}  // namespace veltrane::ui
