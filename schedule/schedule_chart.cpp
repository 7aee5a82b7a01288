#include "schedule/schedule_chart.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QColor>
#include <QGraphicsLayout>
#include <QCoreApplication>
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

QValueAxis* MoneyAxis(const MoneyScale& scale, const QString& title, const QPalette& palette) {
  auto* axis = new QValueAxis;
  axis->setRange(scale.low / scale.divisor, scale.high() / scale.divisor);
  axis->setTickCount(scale.intervals + 1);
  // As many decimals as the step has, in the axis's units.
  int decimals = 0;
  while (decimals < 4) {
    const double shifted = scale.step / scale.divisor * std::pow(10.0, decimals);
    if (std::abs(shifted - std::round(shifted)) < 1e-6 * shifted) break;
    ++decimals;
  }
  axis->setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
  axis->setTitleText(title);
  FollowPalette(*axis, palette);
  return axis;
}

}  // namespace

double RoundAxisStep(double raw) { return RoundStepAtLeast(raw); }

QChart* MakeScheduleChart(const SchedulePresentation& presentation, const QPalette& palette) {
  const PaymentSchedule& schedule = presentation.schedule();
  auto* chart = new QChart;
  chart->setLocalizeNumbers(true);
  chart->setLocale(QLocale(QString::fromStdString(presentation.locale().numeric_id())));
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->layout()->setContentsMargins(0, 0, 0, 0);
  chart->setBackgroundRoundness(0);
  // The palette's colours, dark or light, rather than the chart's own white.
  const QColor base = palette.color(QPalette::Base);
  chart->setBackgroundBrush(base);
  chart->setBackgroundPen(Qt::NoPen);
  chart->legend()->setLabelColor(palette.color(QPalette::Text));
  if (schedule.rows.empty()) return chart;
  const bool dark = base.lightness() < 128;

  const QString code = QString::fromStdString(schedule.currency_code);
  const std::vector<YearFigures> years = presentation.YearlyFigures();
  const auto months = static_cast<double>(schedule.rows.back().month);

  // The balance, from the opening balance at month 0 to the last payment.
  QList<QPointF> balance_points;
  const std::size_t step = std::max<std::size_t>(1, schedule.rows.size() / kMostLinePoints);
  double lowest = CurrencyToDouble(schedule.opening_balance), highest = lowest;
  balance_points.append({0, lowest});
  for (std::size_t i = step - 1; i < schedule.rows.size(); i += step) {
    const ScheduleRow& row = schedule.rows[i];
    const double value = CurrencyToDouble(row.balance);
    balance_points.append({row.month / 12.0, value});
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  if (schedule.rows.size() % step != 0)
    balance_points.append({months / 12.0, CurrencyToDouble(schedule.rows.back().balance)});

  // Each year's interest and principal, stacked.
  double bars_low = 0, bars_high = 0;
  for (const YearFigures& year : years) {
    const double interest = CurrencyToDouble(year.interest), principal = CurrencyToDouble(year.principal);
    bars_high = std::max(bars_high, std::max(interest, 0.0) + std::max(principal, 0.0));
    bars_low = std::min(bars_low, std::min(interest, 0.0) + std::min(principal, 0.0));
  }
  const auto [balance_scale, paid_scale] = AlignedScales(lowest, highest, bars_low, bars_high);

  // The figures in the units of their axes.
  auto* balance = new QLineSeries;
  balance->setName(Tr("Balance"));
  balance->setPen(QPen(dark ? QColor(0xd6, 0xe6, 0xff) : QColor(0x1f, 0x5f, 0xa8), 2.5));
  for (QPointF& point : balance_points) point.setY(point.y() / balance_scale.divisor);
  balance->append(balance_points);

  auto* interest = new QBarSet(Tr("Interest"));
  auto* principal = new QBarSet(Tr("Principal"));
  interest->setColor(QColor(0xe0, 0x8a, 0x2e));
  principal->setColor(dark ? QColor(0x4a, 0x7b, 0xb7) : QColor(0x8c, 0xb8, 0xe6));
  interest->setBorderColor(Qt::transparent);
  principal->setBorderColor(Qt::transparent);
  QList<qreal> interest_values, principal_values;
  QStringList categories;
  for (const YearFigures& year : years) {
    interest_values.append(CurrencyToDouble(year.interest) / paid_scale.divisor);
    principal_values.append(CurrencyToDouble(year.principal) / paid_scale.divisor);
    categories.append(QString::number(year.year));
  }
  interest->append(interest_values);
  principal->append(principal_values);
  auto* bars = new QStackedBarSeries;
  bars->append(principal);
  bars->append(interest);
  bars->setBarWidth(0.8);

  chart->addSeries(bars);
  chart->addSeries(balance);

  // The bars stand on a category axis of the years that is not drawn; the
  // year axis drawn below is the line's, in years from the start, so that
  // year k's bar lies between k − 1 and k.
  auto* year_slots = new QBarCategoryAxis;
  year_slots->append(categories);
  year_slots->setVisible(false);
  chart->addAxis(year_slots, Qt::AlignBottom);
  bars->attachAxis(year_slots);

  auto* year_axis = new QValueAxis;
  year_axis->setRange(0, static_cast<double>(years.size()));
  year_axis->setLabelFormat(QStringLiteral("%.0f"));
  year_axis->setTitleText(Tr("Year"));
  if (years.size() <= 10) year_axis->setTickCount(static_cast<int>(years.size()) + 1);
  else year_axis->applyNiceNumbers();
  FollowPalette(*year_axis, palette);
  chart->addAxis(year_axis, Qt::AlignBottom);
  balance->attachAxis(year_axis);

  // "Balance (USD)", or "Balance" under "Amounts in millions of IDR".
  const QString unit_title = UnitTitle(code, balance_scale.divisor);
  chart->setTitle(unit_title);
  chart->setTitleBrush(palette.color(QPalette::Text));
  const auto axis_title = [&](const QString& title) {
    return unit_title.isEmpty() ? Tr("%1 (%2)").arg(title, code) : title;
  };
  QValueAxis* balance_axis = MoneyAxis(balance_scale, axis_title(Tr("Balance")), palette);
  chart->addAxis(balance_axis, Qt::AlignLeft);
  balance->attachAxis(balance_axis);

  // Its ticks fall on the balance's grid lines.
  QValueAxis* paid_axis = MoneyAxis(paid_scale, axis_title(Tr("Paid in the year")), palette);
  paid_axis->setGridLineVisible(false);
  chart->addAxis(paid_axis, Qt::AlignRight);
  bars->attachAxis(paid_axis);
  return chart;
}

}  // namespace veltrane::ui
