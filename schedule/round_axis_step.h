// The step between a chart's ticks, as the schedule's and the offers' charts
// both choose it: the least round step, 1, 2, 2.5 or 5 times a power of ten,
// of at least `raw` (with a little slack, so that 3 ÷ 3 is not taken for more
// than 1). `raw` must be above 0.
//   RoundAxisStep(1)     1
//   RoundAxisStep(180)   200
//   RoundAxisStep(0.3)   0.5
//   RoundAxisStep(2600)  5000
#pragma once

namespace veltrane::ui {

// Defined with the schedule's chart, schedule/schedule_chart.cpp.
double RoundAxisStep(double raw);

}  // namespace veltrane::ui
