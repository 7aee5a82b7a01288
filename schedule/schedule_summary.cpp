#include "schedule/schedule_summary.h"

#include <QCoreApplication>

#include "calc/currency.h"
#include "calc/terms_text.h"

namespace veltrane::ui {
namespace {

QString Tr(const char* text) { return QCoreApplication::translate("ScheduleSummary", text); }

}  // namespace

QString ScheduleHeading(const PaymentSchedule& schedule, const Locale& locale) {
  return QString::fromStdString(ScheduleDescription(schedule, locale));
}

std::vector<SummaryLine> ScheduleSummary(const PaymentSchedule& schedule, const Locale& locale) {
  const auto money = [&locale](Currency amount) {
    return QString::fromStdString(CurrencyText(amount, locale));
  };
  const ScheduleTotals& totals = schedule.totals;
  std::vector<SummaryLine> lines{
      {Tr("Loan amount"), money(schedule.terms.amount)},
      {Tr("Annual rate"), QString::fromStdString(PercentText(schedule.annual_rate, locale))},
      {Tr("Monthly payment"), money(totals.level_payment)},
      {Tr("Payments"), QString::fromStdString(CountText(totals.payments, locale))},
  };
  if (totals.last_payment != totals.level_payment)
    lines.push_back({Tr("Last payment"), money(totals.last_payment)});
  lines.push_back({Tr("Total paid"), money(totals.total_paid)});
  lines.push_back({Tr("Total interest"), money(totals.total_interest)});
  return lines;
}

}  // namespace veltrane::ui
