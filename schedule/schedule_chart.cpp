#include "schedule/schedule_chart.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QColor>
#include <QGraphicsLayout>
#include <QCoreApplication>
#include <QLineSeries>
#include <QLocale>
#include <QPen>
#include <QStackedBarSeries>
#include <QValueAxis>

#include "calc/currency.h"
#include "calc/terms_text.h"
#include "schedule/schedule_table_model.h"

namespace veltrane::ui {
namespace {

QString Tr(const char* text) { return QCoreApplication::translate("ScheduleChart", text); }

// The line needs no more points than the chart has pixels to show them.
constexpr std::size_t kMostLinePoints = 600;

struct YearFigures {
  double interest = 0;
  double principal = 0;
};

std::vector<YearFigures> FiguresByYear(const PaymentSchedule& schedule) {
  std::vector<YearFigures> years;
  if (schedule.rows.empty()) return years;
  years.resize(static_cast<std::size_t>(YearOfMonth(schedule.rows.back().month)));
  for (const ScheduleRow& row : schedule.rows) {
    YearFigures& year = years[static_cast<std::size_t>(YearOfMonth(row.month) - 1)];
    year.interest += CurrencyToDouble(row.interest);
    year.principal += CurrencyToDouble(row.principal);
  }
  return years;
}

// A value axis over [low, high] (0 always inside) with round ticks; whole
// numbers unless the figures are small.
QValueAxis* MoneyAxis(double low, double high, const QString& title) {
  low = std::min(low, 0.0);
  high = std::max(high, 0.0);
  if (low == high) high = 1;
  auto* axis = new QValueAxis;
  axis->setRange(low, high);
  axis->setTickCount(6);
  axis->applyNiceNumbers();
  axis->setLabelFormat(std::max(std::abs(low), std::abs(high)) >= 10 ? QStringLiteral("%.0f")
                                                                     : QStringLiteral("%.2f"));
  axis->setTitleText(title);
  return axis;
}

}  // namespace

QChart* MakeScheduleChart(const PaymentSchedule& schedule, const Locale& locale) {
  auto* chart = new QChart;
  chart->setLocalizeNumbers(true);
  chart->setLocale(QLocale(QString::fromStdString(locale.numeric_id())));
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->layout()->setContentsMargins(0, 0, 0, 0);
  chart->setBackgroundRoundness(0);
  if (schedule.rows.empty()) return chart;

  const QString code = QString::fromStdString(schedule.currency_code);
  const std::vector<YearFigures> years = FiguresByYear(schedule);
  const auto months = static_cast<double>(schedule.rows.back().month);

  // The balance, from the opening balance at month 0 to the last payment.
  auto* balance = new QLineSeries;
  balance->setName(Tr("Balance"));
  balance->setPen(QPen(QColor(0x1f, 0x5f, 0xa8), 2.5));
  const std::size_t step = std::max<std::size_t>(1, schedule.rows.size() / kMostLinePoints);
  double lowest = CurrencyToDouble(schedule.opening_balance), highest = lowest;
  balance->append(0, lowest);
  for (std::size_t i = step - 1; i < schedule.rows.size(); i += step) {
    const ScheduleRow& row = schedule.rows[i];
    const double value = CurrencyToDouble(row.balance);
    balance->append(row.month / 12.0, value);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  if (schedule.rows.size() % step != 0)
    balance->append(months / 12.0, CurrencyToDouble(schedule.rows.back().balance));

  // Each year's interest and principal, stacked.
  auto* interest = new QBarSet(Tr("Interest"));
  auto* principal = new QBarSet(Tr("Principal"));
  interest->setColor(QColor(0xe0, 0x8a, 0x2e));
  principal->setColor(QColor(0x8c, 0xb8, 0xe6));
  interest->setBorderColor(Qt::transparent);
  principal->setBorderColor(Qt::transparent);
  QList<qreal> interest_values, principal_values;
  QStringList categories;
  double bars_low = 0, bars_high = 0;
  for (std::size_t y = 0; y < years.size(); ++y) {
    interest_values.append(years[y].interest);
    principal_values.append(years[y].principal);
    categories.append(QString::number(y + 1));
    const double plus = std::max(years[y].interest, 0.0) + std::max(years[y].principal, 0.0);
    const double minus = std::min(years[y].interest, 0.0) + std::min(years[y].principal, 0.0);
    bars_high = std::max(bars_high, plus);
    bars_low = std::min(bars_low, minus);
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
  chart->addAxis(year_axis, Qt::AlignBottom);
  balance->attachAxis(year_axis);

  QValueAxis* balance_axis = MoneyAxis(lowest, highest, Tr("Balance (%1)").arg(code));
  chart->addAxis(balance_axis, Qt::AlignLeft);
  balance->attachAxis(balance_axis);

  QValueAxis* paid_axis = MoneyAxis(bars_low, bars_high, Tr("Paid in the year (%1)").arg(code));
  paid_axis->setGridLineVisible(false);
  chart->addAxis(paid_axis, Qt::AlignRight);
  bars->attachAxis(paid_axis);
  return chart;
}

QString ChartDescription(const PaymentSchedule& schedule, const Locale& locale) {
  const auto money = [&locale](Currency amount) {
    return QString::fromStdString(CurrencyText(amount, locale));
  };
  const Currency last = schedule.rows.empty() ? schedule.opening_balance
                                              : schedule.rows.back().balance;
  const QString course =
      Tr("The balance goes from %1 to %2 over %3 payments")
          .arg(money(schedule.opening_balance), money(last),
               QString::fromStdString(CountText(schedule.totals.payments, locale)));
  const double paid = CurrencyToDouble(schedule.totals.total_paid);
  if (paid == 0) return Tr("%1, and nothing is paid.").arg(course);
  // The share to a tenth of a percent.
  const double share = std::round(CurrencyToDouble(schedule.totals.total_interest) / paid * 1000) / 1000;
  return Tr("%1, and interest is %2 of the %3 paid.")
      .arg(course, QString::fromStdString(PercentText(share, locale)),
           money(schedule.totals.total_paid));
}

}  // namespace veltrane::ui
