// What joins the main window to the payment schedule: the "Payment
// Schedule…" command (Ctrl+D anywhere in the window, and in the context menus
// of the window and of the result), disabled until a payment is shown; the
// schedule's library, loaded the first time the command is given; and the
// one schedule window, kept up to date with each payment computed while it
// is open.
#pragma once

#include <optional>

#include <QObject>
#include <QPluginLoader>
#include <QPointer>

#include "calc/locale.h"
#include "calc/payment.h"

class QAction;
class QWidget;

namespace veltrane::ui {

class ErrorReporter;
class ScheduleRoom;

class ScheduleOpener final : public QObject {
  Q_OBJECT

 public:
  // Adds the command to `window` and to `result`; `reporter` must outlive it.
  ScheduleOpener(const Locale& locale, ErrorReporter& reporter, QWidget& window, QWidget& result);

  // The payment of `terms` is now shown: the schedule follows it.
  void PaymentShown(const LoanTerms& terms);

  // The "Payment Schedule…" command; the result's tooltip names its shortcut.
  QAction* command() const { return command_; }

  // Opens the schedule of the last payment shown, or raises its window. The
  // schedule's library is loaded the first time; where it cannot be, the
  // reporter says so and the window goes on without it.
  void Open();

 private:
  Locale locale_;
  ErrorReporter& reporter_;
  QWidget& window_;
  QAction* command_;
  std::optional<LoanTerms> terms_;
  QPluginLoader schedule_library_;
  ScheduleRoom* schedule_room_ = nullptr;  // once loaded
  QPointer<QWidget> schedule_window_;
};

}  // namespace veltrane::ui
