// What the schedule's tests share: a main window with a loan computed, from
// which Ctrl+D opens the schedule and Ctrl+K the comparison of offers, and the
// result's tooltip as it is shown.
#pragma once

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QString>
#include <QTest>
#include <QToolTip>

#include "calc/locale.h"
#include "calc/payment.h"
#include "calc/schedule.h"
#include "schedule/offer_comparison_window.h"
#include "schedule/schedule_table_model.h"
#include "schedule/schedule_table_view.h"
#include "schedule/schedule_window.h"
#include "tests/schedule/schedule_controls.h"
#include "tests/window/form_controls.h"
#include "window/main_window.h"

namespace veltrane::ui::testing {

// A main window, shown and active, with the sample loan typed in (or the
// rate and years given) and computed.
struct Window : FormControls {
  explicit Window(const char* locale_name, const QString& amount_text = QStringLiteral("100000"),
                  const QString& rate_text = QStringLiteral("6"),
                  const QString& years_text = QStringLiteral("30"))
      : locale(Locale::FromName(locale_name)), form(locale, reporter) {
    ShowActive(form);
    FindIn(form);
    command = form.findChild<QAction*>(QStringLiteral("actionPaymentSchedule"));
    if (command == nullptr) qFatal("Form1 has no Payment Schedule command");
    compare_command = form.findChild<QAction*>(QStringLiteral("actionCompareOffers"));
    if (compare_command == nullptr) qFatal("Form1 has no Compare Offers command");
    Compute(amount_text, rate_text, years_text);
  }
  template <typename T>
  T* Find(const char* name) {
    return FindControl<T>(form, name);
  }
  void Compute(const QString& amount_text, const QString& rate_text, const QString& years_text) {
    Type(amount_text, rate_text, years_text);
    Click();
  }
  // The schedule's window, once Ctrl+D has opened it.
  ScheduleWindow* OpenSchedule() {
    // Ctrl+D is the main window's: it must be the active one.
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) return nullptr;
    QTest::keyClick(&form, Qt::Key_D, Qt::ControlModifier);
    return Schedule();
  }
  ScheduleWindow* Schedule() {
    ScheduleWindow* window = form.findChild<ScheduleWindow*>();
    return window != nullptr && window->isVisible() ? window : nullptr;
  }
  // The comparison of offers, once Ctrl+K has opened it and it has the
  // keyboard, as a person sees it open.
  OfferComparisonWindow* OpenComparison() {
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) return nullptr;
    QTest::keyClick(&form, Qt::Key_K, Qt::ControlModifier);
    OfferComparisonWindow* opened = Comparison();
    if (opened != nullptr && !QTest::qWaitFor([opened] { return QApplication::activeWindow() == opened; }))
      return nullptr;
    return opened;
  }
  OfferComparisonWindow* Comparison() {
    auto* window = form.findChild<OfferComparisonWindow*>();
    return window != nullptr && window->isVisible() ? window : nullptr;
  }
  // The core's schedule of the loan typed here, from the first payment the
  // plan of `schedule` shows: what its table, chart and saves are to show
  // while the plan has no extras.
  PaymentSchedule CoreSchedule(const ScheduleWindow& schedule) const {
    return ComputeSchedule(ReadLoanTerms(amount->text().toStdString(), rate->text().toStdString(),
                                         years->text().toStdString(), locale),
                           locale, FirstPaymentOf(schedule).date());
  }
  static const ScheduleTableModel& Model(ScheduleWindow& window) {
    return *qobject_cast<ScheduleTableModel*>(
        window.findChild<ScheduleTableView*>(QStringLiteral("table"))->model());
  }

  Locale locale;
  RecordingReporter reporter;
  Form1 form;
  QAction* command;          // Payment Schedule
  QAction* compare_command;  // Compare Offers
};

// The tooltip the label shows when the pointer rests on it; empty if none.
inline QString TooltipShownOver(QWidget* widget) {
  QToolTip::hideText();
  const QPoint at(widget->width() / 2, widget->height() / 2);
  QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
  QApplication::sendEvent(widget, &event);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace veltrane::ui::testing
