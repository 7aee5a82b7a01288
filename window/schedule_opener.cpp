/*
 * Keeps the terms of the last payment and whether they are still current, and carries both over to
 * the schedule's window. PaymentShown stores the terms, enables the command and has an open
 * schedule follow them. PaymentMarkedNotCurrent clears the flag but keeps the terms, so the
 * command still works afterwards. Open takes the room from the library and the window from the
 * room, or reports why it could not.
 */
#include "window/schedule_opener.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include "accessibility/stale_mark_colour.h"
#include "schedule/schedule_room.h"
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

ScheduleOpener::~ScheduleOpener() = default;

void ScheduleOpener::PaymentShown(const LoanTerms& terms) {
  terms_ = terms;
  current_ = true;
  command_->setEnabled(true);
  // Where the terms have no schedule, the one still shown is not theirs.
  if (ScheduleOpen() && !schedule_->FollowPayment(terms)) MarkScheduleNotCurrent();
}

void ScheduleOpener::PaymentMarkedNotCurrent() {
  current_ = false;
  if (ScheduleOpen()) MarkScheduleNotCurrent();
}

// A schedule that was closed leaves the pointer set, so both are asked; where this is true,
// callers use schedule_ without a null check.
bool ScheduleOpener::ScheduleOpen() const { return schedule_ != nullptr && schedule_->IsOpen(); }

void ScheduleOpener::MarkScheduleNotCurrent() {
  // The payment's own mark: the same faded colour, struck through.
  schedule_->MarkNotCurrent(StaleMarkColour(window_.palette()),
                            tr("This schedule was computed for the previous entries."));
}

QString ScheduleOpener::ShortcutDescription() const {
  return tr("%1 shows the payment schedule.").arg(command_->shortcut().toString(QKeySequence::NativeText));
}

void ScheduleOpener::Open() {
  if (!terms_) return;
  if (!ScheduleOpen()) {
    QString error;
    ScheduleRoom* room = library_.Room(error);
    if (room == nullptr) {
      reporter_.Report(window_, tr("The payment schedule cannot be shown: %1.").arg(error));
      return;
    }
    // Through this local reference the lambda captures the reporter itself and not `this`, so
    // calling it later depends on the reporter's lifetime alone.
    ErrorReporter& reporter = reporter_;
    const ReportFailure report = [&reporter](QWidget& over, const QString& message) {
      reporter.Report(over, message);
    };
    schedule_ = room->OpenSchedule(locale_, report, *terms_, window_, error);
    if (schedule_ == nullptr) {
      reporter_.Report(window_, error);
      return;
    }
    // The terms may belong to entries edited since; PaymentMarkedNotCurrent ran while no schedule
    // was open and had nothing to mark, so the new window gets its mark here, before it is shown.
    if (!current_) MarkScheduleNotCurrent();
  }
  schedule_->Show();
}

}  // namespace veltrane::ui
