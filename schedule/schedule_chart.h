// The schedule as a chart: the balance over the term as a line, against the
// left axis, and each loan or calendar year's interest and principal (the
// presentation's years) as stacked bars, against the right one, each home
// cost set stacked above them; the axes in the
// numeric locale's numbers, at round values, as many on the right as on the
// left so that one grid serves both, and in thousands, millions… of the
// currency where the amounts are large. The chart is drawn in the palette's
// colours.
#pragma once

#include <cstdint>
#include <utility>

#include <QString>

#include <array>

#include "calc/home_cost_presentation.h"
#include "calc/locale.h"
#include "calc/schedule_presentation.h"

class QBarCategoryAxis;
class QBarSet;
class QCategoryAxis;
class QChart;
class QLineSeries;
class QPalette;
class QStackedBarSeries;
class QValueAxis;

namespace veltrane::ui {

// The schedule's chart, made once and shown again with each schedule: a new
// schedule replaces the figures of its series in place, and sets its axes
// only where their ranges change, since setting one lays the chart out again.
class ScheduleChart {
 public:
  // The chart is made now; whoever shows it owns it.
  ScheduleChart(const Locale& locale, const QPalette& palette);
  ScheduleChart(const ScheduleChart&) = delete;
  ScheduleChart& operator=(const ScheduleChart&) = delete;

  // For a QChartView, which then owns it, or a QGraphicsScene.
  QChart* chart() const { return chart_; }
  // Shows `presentation`'s schedule, its bars a year of `grouping` each;
  // with `without_extras`, that schedule's balance too, dashed and faint;
  // with `home_costs` (of the same schedule), each year's costs above its interest.
  void Show(const SchedulePresentation& presentation, const SchedulePresentation* without_extras,
            YearGrouping grouping = YearGrouping::kLoanYear,
            const HomeCostPresentation* home_costs = nullptr);

 private:
  // An axis's range in its units, its ticks and the decimals of its labels.
  struct AxisScale {
    double low = 0;
    double high = 0;
    int ticks = 0;
    int decimals = -1;
  };
  static AxisScale ScaleOf(double low, double high, int intervals, double step, double divisor);
  // The axis the balance is drawn against: years from the start, or calendar years.
  QValueAxis* XAxis() const;
  // Shows the axis of `grouping`, the balance against it.
  void Group(YearGrouping grouping);
  // Names the calendar years from `first`, `count` of them, along their axis.
  void LabelCalendarYears(const SchedulePresentation& presentation, std::int32_t first, std::int32_t count);
  static void SetScale(QValueAxis& axis, const AxisScale& scale, const QString& title, AxisScale& shown);

  QChart* chart_;
  QLineSeries* balance_;
  QLineSeries* plain_balance_;  // in the chart only while plain_shown_, the chart's child always
  bool plain_shown_ = false;
  QBarSet* interest_;
  QBarSet* principal_;
  // A home cost's bars, made the first time it is set; in the series while it is.
  std::array<QBarSet*, 4> costs_{};
  QStackedBarSeries* bars_;
  QBarCategoryAxis* year_slots_;
  QValueAxis* year_axis_;
  QCategoryAxis* calendar_axis_;
  YearGrouping grouping_ = YearGrouping::kLoanYear;
  std::pair<std::int32_t, std::int32_t> calendar_span_{0, 0};  // the first calendar year named, and the count
  QValueAxis* balance_axis_;
  QValueAxis* paid_axis_;
  AxisScale balance_shown_;
  AxisScale paid_shown_;
};

// A new chart of the schedule in `palette`'s colours, for a QChartView to own;
// with `without_extras`, that schedule's balance too, dashed and faint. What
// it shows, in a sentence for screen readers, is the presentation's
// ChartDescription() (a plan's, PlanPresentation::ChartDescription()).
QChart* MakeScheduleChart(const SchedulePresentation& presentation, const QPalette& palette,
                          const SchedulePresentation* without_extras = nullptr,
                          YearGrouping grouping = YearGrouping::kLoanYear,
                          const HomeCostPresentation* home_costs = nullptr);

}  // namespace veltrane::ui
