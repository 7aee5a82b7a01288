// The schedule window's controls and states as the tests find them: by the
// object names and accessible descriptions a user's tools read, not through
// the window's members.
#pragma once

#include <cstddef>

#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QRegularExpression>
#include <QString>
#include <QWidget>

#include "schedule/date_entry.h"
#include "schedule/plan_editor.h"
#include "schedule/schedule_summary.h"

namespace veltrane::ui::testing {

inline PlanEditor& PlanOf(const QWidget& window) {
  auto* plan = window.findChild<PlanEditor*>(QStringLiteral("plan"));
  if (plan == nullptr) qFatal("the schedule window has no plan");
  return *plan;
}

inline DateEntry& FirstPaymentOf(const QWidget& window) {
  auto* entry = window.findChild<DateEntry*>(QStringLiteral("firstPaymentEntry"));
  if (entry == nullptr) qFatal("the plan has no first payment's date");
  return *entry;
}

inline QPushButton& AddOneOffOf(const QWidget& window) {
  auto* button = window.findChild<QPushButton*>(QStringLiteral("addOneOff"));
  if (button == nullptr) qFatal("the plan has no button that adds a one-off extra");
  return *button;
}

// The rows of one-off extras the plan shows ("oneOff1", "oneOff2", …).
inline std::size_t OneOffRowsOf(const QWidget& window) {
  static const QRegularExpression kRow(QStringLiteral("^oneOff\\d+$"));
  return static_cast<std::size_t>(window.findChildren<QWidget*>(kRow).size());
}

// Whether the summary shows the schedule as the plan's: none of its values
// is described as computed for an earlier plan.
inline bool PlanShownCurrent(const QWidget& window) {
  const QString stale = ScheduleSummary::NotCurrentText();
  for (const QLabel* value : window.findChildren<QLabel*>(QStringLiteral("summaryValue")))
    if (value->accessibleDescription().contains(stale)) return false;
  return true;
}

// Whether the chart is drawn: its view shows the schedule's series (it
// draws them after the window's first frame).
inline bool ChartDrawn(const QWidget& window) {
  const auto* view = window.findChild<QChartView*>(QStringLiteral("chart"));
  return view != nullptr && view->chart() != nullptr && !view->chart()->series().isEmpty();
}

}  // namespace veltrane::ui::testing
