/*
 * Carries the state of the shown payment over to a single schedule window. PaymentShown stores the
 * terms and enables the command; PaymentMarkedNotCurrent clears only current_, so Open can still
 * show the last payment's schedule, marked. Open sets schedule_room_ before schedule_window_, so
 * wherever a window exists there is a room to call for it.
 */
#include "window/schedule_opener.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include "schedule/schedule_room.h"
#include "schedule/stale_mark_colour.h"
#include "window/error_reporter.h"
#include "window/schedule_library.h"

namespace veltrane::ui {

ScheduleOpener::ScheduleOpener(const Locale& locale, ErrorReporter& reporter, ScheduleLibrary& library,
                               QWidget& window, QWidget& result)
    : QObject(&window), locale_(locale), reporter_(reporter), library_(library), window_(window) {
  command_ = new QAction(tr("Payment &Schedule…"), &window);
  command_->setObjectName(QStringLiteral("actionPaymentSchedule"));
  command_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  command_->setShortcutContext(Qt::WindowShortcut);
  command_->setEnabled(false);
  connect(command_, &QAction::triggered, this, &ScheduleOpener::Open);
  // The window's own context menu lists its actions; the result's adds them
  // after its Copy entries.
  window.addAction(command_);
  window.setContextMenuPolicy(Qt::ActionsContextMenu);
  result.addAction(command_);
}

void ScheduleOpener::PaymentShown(const LoanTerms& terms) {
  terms_ = terms;
  current_ = true;
  command_->setEnabled(true);
  // Where the terms have no schedule, the one still shown is not theirs.
  if (schedule_window_ != nullptr && !schedule_room_->FollowPayment(*schedule_window_, terms))
    MarkScheduleNotCurrent();
}

void ScheduleOpener::PaymentMarkedNotCurrent() {
  current_ = false;
  if (schedule_window_ != nullptr) MarkScheduleNotCurrent();
}

void ScheduleOpener::MarkScheduleNotCurrent() {
  // The payment's own mark: the same faded colour, struck through.
  schedule_room_->MarkNotCurrent(*schedule_window_, StaleMarkColour(window_.palette()),
                                 tr("This schedule was computed for the previous entries."));
}

QString ScheduleOpener::ShortcutDescription() const {
  return tr("%1 shows the payment schedule.").arg(command_->shortcut().toString(QKeySequence::NativeText));
}

void ScheduleOpener::Open() {
  // Open is public and can be called without the command, so the disabled action alone does not
  // guarantee terms.
  if (!terms_) return;
  if (schedule_window_ == nullptr) {
    QString error;
    schedule_room_ = library_.Room(error);
    if (schedule_room_ == nullptr) {
      reporter_.Report(window_, tr("The payment schedule cannot be shown: %1.").arg(error));
      return;
    }
    // The callback holds the reporter itself rather than this, so it does not depend on the
    // opener.
    ErrorReporter& reporter = reporter_;
    const ReportFailure report = [&reporter](QWidget& over, const QString& message) {
      reporter.Report(over, message);
    };
    QWidget* opened = schedule_room_->OpenSchedule(locale_, report, *terms_, window_, error);
    if (opened == nullptr) {
      reporter_.Report(window_, error);
      return;
    }
    // A QPointer, which turns null when the window is destroyed; the next Open then makes a new
    // one from the latest terms.
    schedule_window_ = opened;
    // Entries edited while no schedule was open left no window to mark, so the new one is marked
    // now.
    if (!current_) MarkScheduleNotCurrent();
  }
  schedule_window_->show();
  schedule_window_->raise();
  schedule_window_->activateWindow();
}

}  // namespace veltrane::ui
