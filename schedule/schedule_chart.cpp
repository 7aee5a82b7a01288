#include "schedule/schedule_chart.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <tuple>
#include <utility>
#include <vector>

#include <QAbstractAxis>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QPalette>
#include <QPen>
#include <QPointF>
#include <QStackedBarSeries>
#include <QValueAxis>

#include "calc/currency.h"
#include "schedule/round_axis_step.h"

namespace veltrane::ui {
namespace {

QString Tr(const char* text) { return QCoreApplication::translate("ScheduleChart", text); }

// The line needs no more points than the chart has pixels to show them.
constexpr std::size_t kMostLinePoints = 600;

// `from` taken `share` of the way to `to`.
QColor Mixed(const QColor& from, const QColor& to, double share) {
  return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * share),
                          static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * share),
                          static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * share));
}

// An axis drawn in the palette's text colours on its base.
void FollowPalette(QAbstractAxis& axis, const QPalette& palette) {
  const QColor text = palette.color(QPalette::Text);
  const QColor base = palette.color(QPalette::Base);
  axis.setLabelsBrush(text);
  axis.setTitleBrush(text);
  axis.setLinePen(QPen(Mixed(text, base, 0.5), 1));
  axis.setGridLineColor(Mixed(text, base, 0.85));
}

// A money axis: from `low` to `low + intervals × step`, each tick a multiple
// of a round step, its labels in units of `divisor` (1, a thousand, a
// million…), so that no label is longer than six digits.
struct MoneyScale {
  double low = 0;
  double step = 1;
  int intervals = 5;
  double divisor = 1;

  double high() const { return low + intervals * step; }
};

// The least round step (1, 2, 2.5 or 5 times a power of ten) of at least `raw`.
double RoundStepAtLeast(double raw) {
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double mantissa : {1.0, 2.0, 2.5, 5.0}) {
    // A little slack, so that 3 ÷ 3 × 1 is not taken for more than 1.
    if (mantissa * power >= raw * (1 - 1e-9)) return mantissa * power;
  }
  return 10 * power;
}

// The scale of [low, high] (0 always inside) in `intervals` round steps.
MoneyScale ScaleIn(double low, double high, int intervals) {
  low = std::min(low, 0.0);
  high = std::max(high, 0.0);
  if (low == high) high = 1;
  MoneyScale scale;
  scale.intervals = intervals;
  scale.step = RoundStepAtLeast((high - low) / intervals);
  // Ticks at multiples of the step: the lowest may lie below `low`, and the
  // step grows until the intervals reach `high` from there.
  for (;;) {
    scale.low = std::floor(low / scale.step) * scale.step;
    if (scale.high() >= high * (1 - 1e-9)) break;
    scale.step = RoundStepAtLeast(scale.step * 1.01);
  }
  return scale;
}

// How much of a scale's length its figures leave empty, from 0 to 1.
double Waste(const MoneyScale& scale, double low, double high) {
  return 1 - (std::max(high, 0.0) - std::min(low, 0.0)) / (scale.high() - scale.low);
}

// The scales of the balance's and the bars' axes, with as many intervals as
// each other, so that the grid lines drawn for one fall on the other's ticks:
// the count, from 4 to 6, that leaves the least room empty on the two; and in
// the same unit.
std::pair<MoneyScale, MoneyScale> AlignedScales(double low1, double high1, double low2, double high2) {
  std::pair<MoneyScale, MoneyScale> best;
  double least_waste = 3;
  for (const int intervals : {5, 4, 6}) {
    const MoneyScale first = ScaleIn(low1, high1, intervals);
    const MoneyScale second = ScaleIn(low2, high2, intervals);
    const double waste = Waste(first, low1, high1) + Waste(second, low2, high2);
    if (waste < least_waste - 1e-9) {
      least_waste = waste;
      best = {first, second};
    }
  }
  // One unit for both, so that they compare at a glance.
  const double largest = std::max({std::abs(best.first.low), std::abs(best.first.high()),
                                   std::abs(best.second.low), std::abs(best.second.high())});
  double divisor = 1;
  while (largest / divisor >= 1e6) divisor *= 1000;
  best.first.divisor = best.second.divisor = divisor;
  return best;
}

// Above the chart where its amounts are not in the currency's units:
// "Amounts in millions of IDR"; the axes' titles are then without the unit,
// which would make them too long to show whole.
QString UnitTitle(const QString& code, double divisor) {
  if (divisor == 1) return {};
  return (divisor == 1e3   ? Tr("Amounts in thousands of %1")
          : divisor == 1e6 ? Tr("Amounts in millions of %1")
          : divisor == 1e9 ? Tr("Amounts in billions of %1")
                           : Tr("Amounts in trillions of %1"))
      .arg(code);
}

// Where along the year axis a payment's balance is drawn, in years: by loan
// year, its month ÷ 12, so that year k's payments end at k; by calendar year,
// the end of its date's month counted from the start of `first_year`.
// At another frequency, by loan year its number ÷ the payments a year, by
// calendar year the end of its date's day.
double YearsAlong(const ScheduleRow& row, YearGrouping grouping, std::int32_t first_year,
                  int payments_a_year) {
  if (grouping == YearGrouping::kLoanYear) return row.month / static_cast<double>(payments_a_year);
  if (payments_a_year == kMonthsAYear) return (row.date.year - first_year) + row.date.month / 12.0;
  const double day = DayIndex(row.date) - DayIndex({row.date.year, 1, 1}) + 1;
  return (row.date.year - first_year) + day / (IsLeapYear(row.date.year) ? 366 : 365);
}

// The balance, from the opening balance before the first payment to the
// last payment, in no more points than the chart has pixels for; widens
// [lowest, highest] to it.
QList<QPointF> BalancePoints(const PaymentSchedule& schedule, YearGrouping grouping, std::int32_t first_year,
                             double& lowest, double& highest) {
  QList<QPointF> points;
  if (schedule.rows.empty()) return points;
  const std::size_t step = std::max<std::size_t>(1, schedule.rows.size() / kMostLinePoints);
  const int payments_a_year = PaymentsAYear(schedule.frequency);
  const auto add = [&](double years, Currency figure) {
    const double value = CurrencyToDouble(figure);
    points.append({years, value});
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  };
  // A month before the first payment (a period, at another frequency).
  add(YearsAlong(schedule.rows.front(), grouping, first_year, payments_a_year) - 1.0 / payments_a_year,
      schedule.opening_balance);
  const auto along = [&](const ScheduleRow& row) {
    return YearsAlong(row, grouping, first_year, payments_a_year);
  };
  for (std::size_t i = step - 1; i < schedule.rows.size(); i += step)
    add(along(schedule.rows[i]), schedule.rows[i].balance);
  if (schedule.rows.size() % step != 0) add(along(schedule.rows.back()), schedule.rows.back().balance);
  return points;
}

// Each axis's title as the chart would have it, kept on the axis while the
// title shown may be dropped, and the labels' font it was made with.
constexpr char kFullTitle[] = "veltraneFullTitle";
constexpr char kFullFont[] = "veltraneFullFont";
// The labels' font shrinks by a tenth at a time, to no less than a third.
constexpr double kFontStep = 0.9;
constexpr double kSmallestFontShare = 0.33;

bool AnyCut(const QList<QAbstractAxis*>& axes) {
  return std::any_of(axes.begin(), axes.end(),
                     [](const QAbstractAxis* axis) { return axis->isVisible() && axis->labelsTruncated(); });
}

// A font `share` of the size of the one kept as `property` on `object`.
QFont Shrunk(const QObject& object, const char* property, double share) {
  QFont font = object.property(property).value<QFont>();
  font.setPointSizeF(font.pointSizeF() * share);
  return font;
}

// The legend below the plot while its names fit there side by side, else
// to its right, a name a line, where that leaves the plot most of the
// width: below, a legend too long for its line cuts every name short; a
// chart too small for either keeps it below, its names cut.
void PlaceLegend(QChart& chart) {
  QLegend& legend = *chart.legend();
  const qreal side_by_side = legend.effectiveSizeHint(Qt::PreferredSize, QSizeF(1e6, -1)).width();
  const qreal a_name_a_line = legend.effectiveSizeHint(Qt::PreferredSize, QSizeF(-1, 1e6)).width();
  const QMarginsF margins = chart.margins();
  const qreal room = chart.size().width() - margins.left() - margins.right();
  const Qt::Alignment wanted =
      side_by_side < room || 3 * a_name_a_line > room ? Qt::AlignBottom : Qt::AlignRight;
  if (legend.alignment() != wanted) legend.setAlignment(wanted);
}

// Fits the axes' numbers to the chart's size, since a number cut short reads
// as another figure: with the axes' titles while the numbers fit beside
// them; else without the titles (the legend names the series), at the
// labels' own font, then a smaller one for them and the legend, which
// leaves the numbers more height, until they fit.
void FitAxisLabels(QChart& chart) {
  const QList<QAbstractAxis*> axes = chart.axes();
  QLegend& legend = *chart.legend();
  PlaceLegend(chart);
  const auto lay_out = [&](bool titled, double share) {
    for (QAbstractAxis* axis : axes) {
      const QString title = titled ? axis->property(kFullTitle).toString() : QString();
      if (axis->titleText() != title) axis->setTitleText(title);
      const QFont font = Shrunk(*axis, kFullFont, share);
      if (axis->labelsFont() != font) axis->setLabelsFont(font);
    }
    const QFont legend_font = Shrunk(legend, kFullFont, share);
    if (legend.font() != legend_font) legend.setFont(legend_font);
    // The chart lays itself out later; the labels are cut or not once it has.
    chart.layout()->invalidate();
    chart.layout()->activate();
    return !AnyCut(axes);
  };
  if (lay_out(true, 1)) return;
  for (double share = 1; share >= kSmallestFontShare; share *= kFontStep)
    if (lay_out(false, share)) return;
}

}  // namespace

double RoundAxisStep(double raw) { return RoundStepAtLeast(raw); }

ScheduleChart::AxisScale ScheduleChart::ScaleOf(double low, double high, int intervals, double step,
                                                double divisor) {
  // As many decimals as the step has, in the axis's units.
  int decimals = 0;
  while (decimals < 4) {
    const double shifted = step / divisor * std::pow(10.0, decimals);
    if (std::abs(shifted - std::round(shifted)) < 1e-6 * shifted) break;
    ++decimals;
  }
  return {low / divisor, high / divisor, intervals + 1, decimals};
}

ScheduleChart::ScheduleChart(const Locale& locale, const QPalette& palette) {
  chart_ = new QChart;
  chart_->setLocalizeNumbers(true);
  chart_->setLocale(QLocale(QString::fromStdString(locale.numeric_id())));
  chart_->setAnimationOptions(QChart::NoAnimation);
  chart_->legend()->setAlignment(Qt::AlignBottom);
  chart_->layout()->setContentsMargins(0, 0, 0, 0);
  chart_->setBackgroundRoundness(0);
  // The palette's colours, dark or light, rather than the chart's own white.
  const QColor base = palette.color(QPalette::Base);
  chart_->setBackgroundBrush(base);
  chart_->setBackgroundPen(Qt::NoPen);
  chart_->legend()->setLabelColor(palette.color(QPalette::Text));
  chart_->setTitleBrush(palette.color(QPalette::Text));
  const bool dark = base.lightness() < 128;

  const QColor balance_colour = dark ? QColor(0xd6, 0xe6, 0xff) : QColor(0x1f, 0x5f, 0xa8);
  balance_ = new QLineSeries(chart_);
  balance_->setName(Tr("Balance"));
  balance_->setPen(QPen(balance_colour, 2.5));
  // Dashed and faint, behind the balance with the extras; in the chart only
  // while there are extras.
  QColor faint = balance_colour;
  faint.setAlpha(150);
  plain_balance_ = new QLineSeries(chart_);
  plain_balance_->setName(Tr("Balance without extras"));
  plain_balance_->setPen(QPen(faint, 1.6, Qt::DashLine));

  interest_ = new QBarSet(Tr("Interest"));
  principal_ = new QBarSet(Tr("Principal"));
  interest_->setColor(QColor(0xe0, 0x8a, 0x2e));
  principal_->setColor(dark ? QColor(0x4a, 0x7b, 0xb7) : QColor(0x8c, 0xb8, 0xe6));
  interest_->setBorderColor(Qt::transparent);
  principal_->setBorderColor(Qt::transparent);
  bars_ = new QStackedBarSeries;
  bars_->append(principal_);
  bars_->append(interest_);
  bars_->setBarWidth(0.8);
  chart_->addSeries(bars_);
  chart_->addSeries(balance_);

  // The bars stand on a category axis of the years that is not drawn; the
  // year axis drawn below is the line's, in years from the start, so that
  // year k's bar lies between k − 1 and k.
  year_slots_ = new QBarCategoryAxis;
  year_slots_->setVisible(false);
  chart_->addAxis(year_slots_, Qt::AlignBottom);
  bars_->attachAxis(year_slots_);
  year_axis_ = new QValueAxis;
  year_axis_->setLabelFormat(QStringLiteral("%.0f"));
  year_axis_->setProperty(kFullTitle, Tr("Year"));
  FollowPalette(*year_axis_, palette);
  chart_->addAxis(year_axis_, Qt::AlignBottom);
  // By calendar year, the years named where each begins, as the dates write
  // them ("2027", never "2,027"), in place of the year axis: in the chart
  // only while shown, the chart's child always.
  calendar_axis_ = new QCategoryAxis(chart_);
  calendar_axis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  calendar_axis_->setProperty(kFullTitle, Tr("Year"));
  FollowPalette(*calendar_axis_, palette);
  balance_axis_ = new QValueAxis;
  FollowPalette(*balance_axis_, palette);
  chart_->addAxis(balance_axis_, Qt::AlignLeft);
  balance_->attachAxis(year_axis_);
  balance_->attachAxis(balance_axis_);
  // Its ticks fall on the balance's grid lines.
  paid_axis_ = new QValueAxis;
  paid_axis_->setGridLineVisible(false);
  FollowPalette(*paid_axis_, palette);
  chart_->addAxis(paid_axis_, Qt::AlignRight);
  bars_->attachAxis(paid_axis_);
  for (QAbstractAxis* axis : chart_->axes()) axis->setProperty(kFullFont, axis->labelsFont());
  chart_->legend()->setProperty(kFullFont, chart_->legend()->font());
  // The axes' labels fit again at each size the chart is given. (The chart
  // and its axes may outlive this object: a chart made for a page does.)
  QChart* chart = chart_;
  QObject::connect(chart_, &QGraphicsWidget::geometryChanged, chart_, [chart] { FitAxisLabels(*chart); });
}

void ScheduleChart::SetScale(QValueAxis& axis, const AxisScale& scale, const QString& title,
                             AxisScale& shown) {
  // Setting an axis lays the chart out again: only what changed is set.
  if (scale.low != shown.low || scale.high != shown.high) axis.setRange(scale.low, scale.high);
  if (scale.ticks != shown.ticks) axis.setTickCount(scale.ticks);
  if (scale.decimals != shown.decimals) axis.setLabelFormat(QStringLiteral("%.%1f").arg(scale.decimals));
  axis.setProperty(kFullTitle, title);
  shown = scale;
}

QValueAxis* ScheduleChart::XAxis() const {
  return grouping_ == YearGrouping::kLoanYear ? year_axis_ : calendar_axis_;
}

void ScheduleChart::Group(YearGrouping grouping) {
  if (grouping == grouping_) return;
  QValueAxis* before = XAxis();
  grouping_ = grouping;
  QValueAxis* after = XAxis();
  // Taken out, the axis leaves the lines it measured.
  chart_->removeAxis(before);
  before->setParent(chart_);
  chart_->addAxis(after, Qt::AlignBottom);
  after->setProperty(kFullFont, before->property(kFullFont));
  balance_->attachAxis(after);
  if (plain_shown_) plain_balance_->attachAxis(after);
}

void ScheduleChart::LabelCalendarYears(const SchedulePresentation& presentation, std::int32_t first,
                                       std::int32_t count) {
  if (calendar_span_ == std::pair{first, count}) return;
  calendar_span_ = {first, count};
  for (const QString& label : calendar_axis_->categoriesLabels()) calendar_axis_->remove(label);
  // Every year, or every 2nd, 5th, 10th, 20th, 50th… so that no more than
  // nine are named.
  std::int32_t step = 1, power = 1;
  while (count / step > 8) {
    if (step == power) {
      step = 2 * power;
    } else if (step == 2 * power) {
      step = 5 * power;
    } else {
      power *= 10;
      step = power;
    }
  }
  calendar_axis_->setStartValue(-1);
  for (std::int32_t k = 0; k <= count && first + k <= 9999; ++k) {
    if ((first + k) % step != 0) continue;
    const YearRow year{first + k, 0, {}, {}, {}, {}};
    calendar_axis_->append(QString::fromStdString(presentation.YearCellText(year, YearColumn::kYear,
                                                                            YearGrouping::kCalendarYear)),
                           k);
  }
  calendar_axis_->setRange(0, count);
}

void ScheduleChart::Show(const SchedulePresentation& presentation, const SchedulePresentation* without_extras,
                         YearGrouping grouping, const HomeCostPresentation* home_costs) {
  const PaymentSchedule& schedule = presentation.schedule();
  if (schedule.rows.empty()) return;
  Group(grouping);
  const QString code = QString::fromStdString(schedule.currency_code);
  std::vector<YearRow> years = presentation.Years(grouping);
  const std::int32_t first_year = years.front().year;

  double lowest = CurrencyToDouble(schedule.opening_balance), highest = lowest;
  QList<QPointF> balance_points = BalancePoints(schedule, grouping, first_year, lowest, highest);
  // Without the extras, the balance the loan would have, over the years of
  // the longer schedule: the bars of the years after the payoff are empty.
  QList<QPointF> plain_points;
  const bool plain = without_extras != nullptr && !without_extras->schedule().rows.empty();
  if (plain) {
    plain_points = BalancePoints(without_extras->schedule(), grouping, first_year, lowest, highest);
    const PaymentSchedule& plain_schedule = without_extras->schedule();
    const ScheduleRow& plain_last = plain_schedule.rows.back();
    const std::int32_t plain_end = grouping == YearGrouping::kLoanYear
                                       ? YearOfPayment(plain_schedule, plain_last.month)
                                       : plain_last.date.year;
    while (years.back().year < plain_end) years.push_back({years.back().year + 1, 0, {}, {}, {}, {}});
  }

  // By loan year at another frequency than monthly, the years run on to a
  // round number of them, empty after the payoff, so that the bars, which
  // fill the axis, and the year axis's round ticks agree.
  double year_step = 0;
  if (schedule.frequency != Frequency::kMonthly && grouping == YearGrouping::kLoanYear) {
    year_step = RoundAxisStep(std::max(1.0, static_cast<double>(years.size()) / 6));
    const auto step = static_cast<std::size_t>(year_step);
    while (step > 0 && years.size() % step != 0) years.push_back({years.back().year + 1, 0, {}, {}, {}, {}});
  }

  // Each year's home costs, by cost in the columns' order; none without them.
  std::vector<HomeCostColumn> cost_columns;
  std::vector<MonthlyHomeCosts> year_costs;
  if (home_costs != nullptr) {
    for (HomeCostColumn column : home_costs->Columns())
      if (column != HomeCostColumn::kTotal) cost_columns.push_back(column);
    year_costs = home_costs->YearlyCosts(grouping);
  }
  year_costs.resize(years.size());
  const auto cost_of = [&](std::size_t year, HomeCostColumn column) {
    return CurrencyToDouble(HomeCostCellValue({year_costs[year], {}}, column));
  };

  // Each year's interest and principal, and the costs above them, stacked.
  double bars_low = 0, bars_high = 0;
  for (std::size_t y = 0; y < years.size(); ++y) {
    const YearRow& year = years[y];
    const double interest = CurrencyToDouble(year.interest), principal = CurrencyToDouble(year.principal);
    double costs = 0;
    for (HomeCostColumn column : cost_columns) costs += cost_of(y, column);
    bars_high = std::max(bars_high, std::max(interest, 0.0) + std::max(principal, 0.0) + costs);
    bars_low = std::min(bars_low, std::min(interest, 0.0) + std::min(principal, 0.0));
  }
  const auto [balance_scale, paid_scale] = AlignedScales(lowest, highest, bars_low, bars_high);

  // The figures in the units of their axes.
  for (QPointF& point : balance_points) point.setY(point.y() / balance_scale.divisor);
  for (QPointF& point : plain_points) point.setY(point.y() / balance_scale.divisor);
  balance_->replace(balance_points);
  if (plain != plain_shown_) {
    if (plain) {
      // Behind the balance, in front of the bars: the series are drawn in
      // the order they were added.
      chart_->removeSeries(balance_);
      for (QLineSeries* line : {plain_balance_, balance_}) {
        chart_->addSeries(line);
        line->attachAxis(XAxis());
        line->attachAxis(balance_axis_);
      }
    } else {
      chart_->removeSeries(plain_balance_);
      plain_balance_->setParent(chart_);
    }
    plain_shown_ = plain;
  }
  if (plain) plain_balance_->replace(plain_points);

  QList<qreal> interest_values, principal_values;
  for (const YearRow& year : years) {
    interest_values.append(CurrencyToDouble(year.interest) / paid_scale.divisor);
    principal_values.append(CurrencyToDouble(year.principal) / paid_scale.divisor);
  }
  for (auto [set, values] :
       {std::pair{interest_, &interest_values}, std::pair{principal_, &principal_values}}) {
    if (set->count() == values->size()) {
      for (qsizetype i = 0; i < values->size(); ++i)
        if (set->at(i) != (*values)[i]) set->replace(i, (*values)[i]);
    } else {
      set->remove(0, set->count());
      set->append(*values);
    }
  }
  // The costs' sets in the series while their cost is set, above the interest, in the columns' order.
  static constexpr std::array<HomeCostColumn, 4> kCosts = {
      HomeCostColumn::kPropertyTax, HomeCostColumn::kInsurance, HomeCostColumn::kServiceCharge,
      HomeCostColumn::kMortgageInsurance};
  static constexpr std::array<QRgb, 4> kCostColours = {0x6a9955, 0x9b6fb5, 0x3a9ea5, 0xc2504c};
  for (std::size_t k = 0; k < kCosts.size(); ++k) {
    const bool set = std::find(cost_columns.begin(), cost_columns.end(), kCosts[k]) != cost_columns.end();
    QBarSet*& bars = costs_[k];
    if (set && bars == nullptr) {
      const std::string_view name = HomeCostPresentation::LegendName(kCosts[k]);
      // The chart owns it: inserting a set into the series, unlike appending
      // one, leaves it without a parent.
      bars = new QBarSet(Tr(std::string(name).c_str()), chart_);
      bars->setColor(QColor(kCostColours[k]));
      bars->setBorderColor(Qt::transparent);
    }
    if (bars == nullptr) continue;
    const bool shown = bars_->barSets().contains(bars);
    if (set && !shown) {
      // In the columns' order: after the sets of the costs before it.
      qsizetype at = bars_->barSets().indexOf(interest_) + 1;
      for (std::size_t before = 0; before < k; ++before)
        if (costs_[before] != nullptr && bars_->barSets().contains(costs_[before])) ++at;
      bars_->insert(static_cast<int>(at), bars);
    } else if (!set && shown) {
      bars_->take(bars);
      bars->setParent(chart_);
    }
    if (!set) continue;
    QList<qreal> values;
    for (std::size_t y = 0; y < years.size(); ++y) values.append(cost_of(y, kCosts[k]) / paid_scale.divisor);
    if (bars->count() == values.size()) {
      for (qsizetype i = 0; i < values.size(); ++i)
        if (bars->at(i) != values[i]) bars->replace(i, values[i]);
    } else {
      bars->remove(0, bars->count());
      bars->append(values);
    }
  }
  if (year_slots_->count() != static_cast<int>(years.size()) ||
      year_slots_->at(0) != QString::number(first_year)) {
    QStringList categories;
    for (const YearRow& year : years) categories.append(QString::number(year.year));
    year_slots_->setCategories(categories);
  }
  if (grouping == YearGrouping::kCalendarYear) {
    LabelCalendarYears(presentation, first_year, static_cast<std::int32_t>(years.size()));
  } else if (year_axis_->min() != 0 || year_axis_->max() != static_cast<double>(years.size())) {
    // The range stays the bars' slots, 0 to the last year's end, so that
    // year k's bar lies between k − 1 and k; past ten years the ticks fall
    // on round years from 0 (the step the years were padded to, if they
    // were) and the axis may end between two of them.
    const double count = static_cast<double>(years.size());
    year_axis_->setRange(0, count);
    if (years.size() <= 10) {
      year_axis_->setTickType(QValueAxis::TicksFixed);
      year_axis_->setTickCount(static_cast<int>(years.size()) + 1);
    } else {
      year_axis_->setTickType(QValueAxis::TicksDynamic);
      year_axis_->setTickAnchor(0);
      year_axis_->setTickInterval(year_step >= 1 ? year_step : RoundStepAtLeast(count / 8));
    }
  }

  // "Balance (USD)", or "Balance" under "Amounts in millions of IDR".
  const QString unit_title = UnitTitle(code, balance_scale.divisor);
  if (chart_->title() != unit_title) chart_->setTitle(unit_title);
  const auto axis_title = [&](const QString& title) {
    return unit_title.isEmpty() ? Tr("%1 (%2)").arg(title, code) : title;
  };
  for (auto [axis, scale, title, shown] :
       {std::tuple{balance_axis_, balance_scale, Tr("Balance"), &balance_shown_},
        std::tuple{paid_axis_, paid_scale, Tr("Paid in the year"), &paid_shown_}})
    SetScale(*axis, ScaleOf(scale.low, scale.high(), scale.intervals, scale.step, scale.divisor),
             axis_title(title), *shown);
  FitAxisLabels(*chart_);
}

QChart* MakeScheduleChart(const SchedulePresentation& presentation, const QPalette& palette,
                          const SchedulePresentation* without_extras, YearGrouping grouping,
                          const HomeCostPresentation* home_costs) {
  ScheduleChart made(presentation.locale(), palette);
  made.Show(presentation, without_extras, grouping, home_costs);
  return made.chart();
}

}  // namespace veltrane::ui
