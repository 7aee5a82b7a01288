#include "window/schedule_opener.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QKeySequence>
#include <QWidget>

#include "schedule/schedule_room.h"
#include "window/error_reporter.h"
#include "window/room_loader.h"

namespace veltrane::ui {

ScheduleOpener::ScheduleOpener(const Locale& locale, ErrorReporter& reporter, QWidget& window,
                               QWidget& result)
    : QObject(&window), locale_(locale), reporter_(reporter), window_(window) {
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
  command_->setEnabled(true);
  if (schedule_window_ != nullptr) schedule_room_->FollowPayment(*schedule_window_, terms);
}

void ScheduleOpener::Open() {
  if (!terms_) return;
  if (schedule_window_ == nullptr) {
    QString error;
    if (schedule_room_ == nullptr) {
      const QString path = LibraryPath(QCoreApplication::applicationDirPath(), "schedule");
      schedule_library_.setFileName(path);
      schedule_room_ = LoadRoom<ScheduleRoom>(schedule_library_, error);
      if (schedule_room_ == nullptr) {
        reporter_.Report(window_, tr("The payment schedule cannot be shown: its library, %1, "
                                     "could not be loaded (%2).")
                                      .arg(QDir::toNativeSeparators(path), error));
        return;
      }
    }
    ErrorReporter& reporter = reporter_;
    const ReportFailure report = [&reporter](QWidget& over, const QString& message) {
      reporter.Report(over, message);
    };
    QWidget* opened = schedule_room_->OpenSchedule(locale_, report, *terms_, window_, error);
    if (opened == nullptr) {
      reporter_.Report(window_, error);
      return;
    }
    schedule_window_ = opened;
  }
  schedule_window_->show();
  schedule_window_->raise();
  schedule_window_->activateWindow();
}

}  // namespace veltrane::ui
