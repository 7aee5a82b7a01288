// The schedule as a chart: the balance over the term as a line, against the
// left axis, and each year's interest and principal (the presentation's
// yearly figures) as stacked bars, against the right one; the axes in the
// numeric locale's numbers, at round values, as many on the right as on the
// left so that one grid serves both, and in thousands, millions… of the
// currency where the amounts are large. The chart is drawn in the palette's
// colours.
#pragma once

#include "calc/schedule_presentation.h"

class QChart;
class QPalette;

namespace veltrane::ui {

// A new chart of the schedule in `palette`'s colours, for a QChartView to own.
// What it shows, in a sentence for screen readers, is
// SchedulePresentation::ChartDescription().
QChart* MakeScheduleChart(const SchedulePresentation& presentation, const QPalette& palette);

}  // namespace veltrane::ui
