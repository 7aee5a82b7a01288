#include "window/schedule_opener.h"

#include <QAction>
#include <QHelpEvent>
#include <QToolTip>
#include <QKeySequence>
#include <QWidget>

#include "calc/error.h"
#include "calc/terms_text.h"
#include "window/error_reporter.h"
#include "window/payment_label.h"
#include "schedule/schedule_window.h"

namespace veltrane::ui {

ScheduleOpener::ScheduleOpener(const Locale& locale, ErrorReporter& reporter, QWidget& window,
                               PaymentLabel& result)
    : QObject(&window), locale_(locale), reporter_(reporter), window_(window), result_(result) {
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
  result.installEventFilter(this);
}

bool ScheduleOpener::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &result_ && event->type() == QEvent::ToolTip && terms_) {
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), result_tip(), &result_);
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void ScheduleOpener::PaymentShown(const LoanTerms& terms) {
  terms_ = terms;
  command_->setEnabled(true);
  if (schedule_window_ == nullptr) return;
  try {
    schedule_window_->ShowScheduleOf(terms);
  } catch (const CalculationError& error) {
    schedule_window_->ShowNoScheduleFor(QString::fromUtf8(error.what()));
  }
}

QString ScheduleOpener::result_tip() const {
  // Written when it is shown, not at each computation: the click that
  // computes has no need of it.
  if (!terms_) return QString();
  return tr("%1\nPayment Schedule: %2, or the context menu")
      .arg(QString::fromStdString(TermsDescription(*terms_, locale_)),
           command_->shortcut().toString(QKeySequence::NativeText));
}

void ScheduleOpener::Open() {
  if (!terms_) return;
  if (schedule_window_ == nullptr) {
    auto* opened = new ScheduleWindow(locale_, reporter_, &window_);
    try {
      opened->ShowScheduleOf(*terms_);
    } catch (const CalculationError& error) {
      delete opened;
      reporter_.Report(window_, QString::fromUtf8(error.what()));
      return;
    }
    schedule_window_ = opened;
  }
  schedule_window_->show();
  schedule_window_->raise();
  schedule_window_->activateWindow();
}

}  // namespace veltrane::ui
