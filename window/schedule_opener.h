// What joins the main window to the payment schedule: the "Payment
// Schedule…" command (Ctrl+D anywhere in the window, and in the context menus
// of the window and of the result), disabled until a payment is shown; the
// result's tooltip saying how the entries were read; and the one schedule
// window, kept up to date with each payment computed while it is open.
#pragma once

#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>

#include "calc/locale.h"
#include "calc/payment.h"
#include "schedule/schedule_window.h"

class QAction;
class QWidget;

namespace veltrane::ui {

class ErrorReporter;
class PaymentLabel;

class ScheduleOpener final : public QObject {
  Q_OBJECT

 public:
  // Adds the command to `window` and to `result`; `reporter` must outlive it.
  ScheduleOpener(const Locale& locale, ErrorReporter& reporter, QWidget& window,
                 PaymentLabel& result);

  // The payment of `terms` is now shown: the schedule follows it.
  void PaymentShown(const LoanTerms& terms);

  QAction* command() const { return command_; }
  // The schedule's window while it is open, else null.
  ScheduleWindow* schedule_window() const { return schedule_window_; }

  // Opens the schedule of the last payment shown, or raises its window.
  void Open();

  // What the result's tooltip says; empty before a payment.
  QString result_tip() const;

 protected:
  // Shows the result's tooltip. It is shown on request rather than set as
  // the label's toolTip, which screen readers would take for its
  // description, which says whether the payment is still current.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Locale locale_;
  ErrorReporter& reporter_;
  QWidget& window_;
  PaymentLabel& result_;
  QAction* command_;
  std::optional<LoanTerms> terms_;
  QPointer<ScheduleWindow> schedule_window_;
};

}  // namespace veltrane::ui
