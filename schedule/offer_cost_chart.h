// The chart of the comparison of offers: each offer's cumulative cost (its
// upfront fee, what it has paid so far and the balance still owed) over the
// years of the longest term as a line of its own colour and dash, the months
// from which one offer costs less than another marked as points, in the
// palette's colours, and where the loan is kept a while a vertical line at
// that time; the axes in the numeric locale's numbers. The lines are named
// by their offers ("Offer B"), the points "Break-even". It is made once
// and changed in place: only the line of the offer that changed is drawn anew.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <QString>

#include "calc/locale.h"
#include "calc/offer.h"
#include "calc/offer_comparison.h"

class QChart;
class QLineSeries;
class QPalette;
class QScatterSeries;
class QValueAxis;

namespace veltrane::ui {

class OfferCostChart {
 public:
  static constexpr std::size_t kMostOffers = 3;

  // Makes the chart, for a QChartView to own; it outlives this.
  OfferCostChart(const Locale& locale, const QPalette& palette);

  QChart* chart() const { return chart_; }

  // The line of the offer at `place` shows `offer`, or goes where it is null.
  void ShowOffer(std::size_t place, const Offer* offer);
  // The points where the costs cross, and the axes fitted to the lines shown.
  void ShowCrossings(const std::vector<OfferComparison::Crossing>& crossings);
  // A vertical line at the time the loan is kept, named `name` in the
  // legend ("Kept 7 years"); none for 0 months (the whole term).
  void ShowMonthsKept(std::int32_t months, const QString& name);
  // The chart's colours from `palette`, light or dark.
  void FollowPalette(const QPalette& palette);

 private:
  void FitAxes();
  // The line of the time kept, across the costs' axis as it is.
  void DrawKept();

  QChart* chart_;
  std::array<QLineSeries*, kMostOffers> lines_{};
  QScatterSeries* crossings_;
  QLineSeries* kept_;
  std::int32_t months_kept_ = 0;
  QValueAxis* years_;
  QValueAxis* costs_;
};

}  // namespace veltrane::ui
