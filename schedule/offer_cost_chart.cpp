/*
 * Keeps one QChart whose axes and series are all made in the constructor and afterwards changed in
 * place. ShowOffer turns an offer's costs into the points of its line, then FitAxes reads the
 * points back from the visible lines and sets both axes. DrawKept comes last on that path, because
 * its vertical line spans whatever range the cost axis has just been given. The break-even points
 * and the vertical line have no say in the ranges, and FollowPalette changes colours and pens
 * without touching data.
 */
#include "schedule/offer_cost_chart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <QChart>
#include <QColor>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QPalette>
#include <QPen>
#include <QPointF>
#include <QScatterSeries>
#include <QValueAxis>

#include "calc/currency.h"
#include "schedule/round_axis_step.h"

namespace veltrane::ui {
namespace {

QString Tr(const char* text) { return QCoreApplication::translate("OfferCostChart", text); }

// A line needs no more points than the chart has pixels to show them.
constexpr std::size_t kMostLinePoints = 600;

// Each offer's colour on a light and on a dark base, and its dash, so that
// colour is not the only thing that tells the lines apart.
struct LineLook {
  QColor on_light;
  QColor on_dark;
  Qt::PenStyle dash;
};
const std::array<LineLook, OfferCostChart::kMostOffers> kLooks = {{
    {QColor(0x1f, 0x5f, 0xa8), QColor(0x8a, 0xb4, 0xf8), Qt::SolidLine},
    {QColor(0xc2, 0x54, 0x00), QColor(0xf6, 0xa0, 0x4d), Qt::DashLine},
    {QColor(0x2e, 0x7d, 0x32), QColor(0x81, 0xc9, 0x95), Qt::DotLine},
}};

// An axis's range and ticks.
struct AxisScale {
  double low;
  double high;
  int ticks;
};

// [low, high] widened to multiples of a round step in about `intervals`
// steps; a flat line gets room around it.
AxisScale RoundScale(double low, double high, int intervals) {
  // Without this room a flat line would give a range of 0, hence no usable step to divide by
  // below.
  if (high - low < 1) {
    low -= 1;
    high += 1;
  }
  const double step = RoundAxisStep((high - low) / intervals);
  const double from = std::floor(low / step) * step;
  const double to = std::ceil(high / step) * step;
  // With a step of 2,000, costs from 1,000 to 9,400 run from 0 to 10,000 in five steps, so six
  // ticks. The quotient is rounded, not cut, as floating point may leave it just under a whole
  // number.
  return {from, to, static_cast<int>(std::lround((to - from) / step)) + 1};
}

}  // namespace

// The chart owns each axis and series added to it, so the raw pointers kept here are good for as
// long as the chart is. A series has to be in the chart before an axis is attached to it, and so
// does the axis.
OfferCostChart::OfferCostChart(const Locale& locale, const QPalette& palette) : chart_(new QChart) {
  chart_->setLocalizeNumbers(true);
  chart_->setLocale(QLocale(QString::fromStdString(locale.numeric_id())));
  chart_->setAnimationOptions(QChart::NoAnimation);
  chart_->legend()->setAlignment(Qt::AlignBottom);
  chart_->layout()->setContentsMargins(0, 0, 0, 0);
  chart_->setBackgroundRoundness(0);

  years_ = new QValueAxis;
  years_->setTitleText(Tr("Year"));
  years_->setLabelFormat(QStringLiteral("%.0f"));
  chart_->addAxis(years_, Qt::AlignBottom);
  costs_ = new QValueAxis;
  costs_->setLabelFormat(QStringLiteral("%.0f"));
  chart_->addAxis(costs_, Qt::AlignLeft);

  for (std::size_t place = 0; place < kMostOffers; ++place) {
    auto* line = new QLineSeries;
    line->setName(QString::fromStdString(OfferName(place)));
    chart_->addSeries(line);
    line->attachAxis(years_);
    line->attachAxis(costs_);
    line->setVisible(false);
    lines_[place] = line;
  }
  crossings_ = new QScatterSeries;
  crossings_->setName(Tr("Break-even"));
  crossings_->setMarkerShape(QScatterSeries::MarkerShapeCircle);
  crossings_->setMarkerSize(11);
  chart_->addSeries(crossings_);
  crossings_->attachAxis(years_);
  crossings_->attachAxis(costs_);
  kept_ = new QLineSeries;
  chart_->addSeries(kept_);
  kept_->attachAxis(years_);
  kept_->attachAxis(costs_);
  kept_->setVisible(false);
  // Last, as it sets pens and brushes on every series and axis made above.
  FollowPalette(palette);
}

// Calendar months, however often the loan is paid: 84 stand at year 7, or at year 5 where the axis
// ends there.
void OfferCostChart::ShowMonthsKept(std::int32_t months, const QString& name) {
  months_kept_ = months;
  kept_->setName(name);
  DrawKept();
}

void OfferCostChart::DrawKept() {
  if (months_kept_ <= 0) {
    kept_->clear();
    kept_->setVisible(false);
    return;
  }
  // Within the years shown: a time beyond the longest term is its end.
  const double year = std::min(months_kept_ / 12.0, years_->max());
  kept_->replace(QList<QPointF>{{year, costs_->min()}, {year, costs_->max()}});
  kept_->setVisible(true);
}

void OfferCostChart::ShowOffer(std::size_t place, const Offer* offer) {
  QLineSeries& line = *lines_[place];
  if (offer == nullptr) {
    line.clear();
    line.setVisible(false);
    FitAxes();
    return;
  }
  const std::vector<Currency>& costs = offer->cumulative_cost;
  // Whole-number division, at least 1: 781 costs give a step of 1 and are all drawn, 1,561 give 2
  // and leave 781 points.
  const std::size_t step = std::max<std::size_t>(1, costs.size() / kMostLinePoints);
  QList<QPointF> points;
  points.reserve(static_cast<qsizetype>(costs.size() / step + 2));
  // In years: the payments made over the payments a year (months ÷ 12).
  const double per_year = PaymentsAYear(offer->schedule.frequency);
  // `month` counts payments, whatever their frequency: at 26 a year, the 52nd lies at year 2.
  for (std::size_t month = 0; month < costs.size(); month += step)
    points.append({static_cast<double>(month) / per_year, CurrencyToDouble(costs[month])});
  // The last cost is added where the step passes over it, so the line ends at the end of the term,
  // which FitAxes takes as its last year. With no costs the step is 1 and the remainder 0, so
  // back() is not reached on an empty vector.
  if ((costs.size() - 1) % step != 0)
    points.append({static_cast<double>(costs.size() - 1) / per_year, CurrencyToDouble(costs.back())});
  line.replace(points);
  // Shown before the axes are fitted, because FitAxes passes over hidden lines.
  line.setVisible(true);
  // The offer shown last names the currency for the whole axis, so the offers on one chart need to
  // share it.
  costs_->setTitleText(Tr("Cumulative cost (%1)").arg(QString::fromStdString(offer->schedule.currency_code)));
  FitAxes();
}

void OfferCostChart::ShowCrossings(const std::vector<OfferComparison::Crossing>& crossings) {
  QList<QPointF> points;
  for (const OfferComparison::Crossing& crossing : crossings)
    points.append({crossing.years, CurrencyToDouble(crossing.cost)});
  crossings_->replace(points);
  crossings_->setVisible(!points.isEmpty());
}

void OfferCostChart::FitAxes() {
  double last_year = 0;
  double lowest = std::numeric_limits<double>::infinity();
  double highest = -lowest;
  for (const QLineSeries* line : lines_) {
    if (!line->isVisible() || line->count() == 0) continue;
    const QList<QPointF> points = line->points();
    for (const QPointF& point : points) {
      lowest = std::min(lowest, point.y());
      highest = std::max(highest, point.y());
    }
    last_year = std::max(last_year, points.constLast().x());
  }
  // With no line shown the axes keep their last ranges, and the line of the time kept stays where
  // it is.
  if (!std::isfinite(lowest)) return;  // no line to fit
  // The small allowance keeps a term of 30 years that computes a hair above 30 from becoming 31;
  // the least range is one year. Up to ten years there is a tick a year, in whole numbers as the
  // labels have no decimals: 5 years give six ticks.
  const double whole_years = std::max(1.0, std::ceil(last_year - 1e-9));
  const AxisScale years = whole_years <= 10 ? AxisScale{0, whole_years, static_cast<int>(whole_years) + 1}
                                            : RoundScale(0, whole_years, 6);
  const AxisScale costs = RoundScale(lowest, highest, 5);
  // An axis set anew, even to the same range, lays the chart out again:
  // most edits leave the ranges as they were.
  for (const auto& [axis, scale] : {std::pair{years_, years}, std::pair{costs_, costs}}) {
    if (axis->min() == scale.low && axis->max() == scale.high && axis->tickCount() == scale.ticks) continue;
    axis->setRange(scale.low, scale.high);
    axis->setTickCount(scale.ticks);
  }
  // Drawn again after both ranges are set, since it reads the end of the years' axis and both ends
  // of the costs'.
  DrawKept();
}

void OfferCostChart::FollowPalette(const QPalette& palette) {
  const QColor base = palette.color(QPalette::Base);
  const QColor text = palette.color(QPalette::Text);
  const bool dark = base.lightness() < 128;
  chart_->setBackgroundBrush(base);
  chart_->setBackgroundPen(Qt::NoPen);
  chart_->legend()->setLabelColor(text);
  QColor grid = text;
  grid.setAlphaF(0.18f);
  for (QValueAxis* axis : {years_, costs_}) {
    axis->setLabelsBrush(text);
    axis->setTitleBrush(text);
    axis->setLinePenColor(text);
    axis->setGridLineColor(grid);
  }
  for (std::size_t place = 0; place < kMostOffers; ++place) {
    QPen pen(dark ? kLooks[place].on_dark : kLooks[place].on_light, 2.5);
    pen.setStyle(kLooks[place].dash);
    lines_[place]->setPen(pen);
  }
  crossings_->setColor(text);
  // A rim in the background's colour sets the points off from the lines they lie on.
  crossings_->setBorderColor(base);
  QPen kept(text, 1.5);
  kept.setStyle(Qt::DashDotLine);
  kept_->setPen(kept);
}

}  // namespace veltrane::ui
