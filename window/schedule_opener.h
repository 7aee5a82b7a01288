// What joins the main window to the payment schedule: the "Payment
// Schedule…" command (Ctrl+D anywhere in the window, and in the context menus
// of the window and of the result), disabled until a payment is shown; the
// schedule's library, loaded the first time the command is given; and the
// one schedule window, kept up to date with each payment computed while it
// is open, and marked as the payment is once that no longer answers the
// entries.
#pragma once

#include <memory>
#include <optional>

#include <QObject>

#include "calc/locale.h"
#include "calc/payment.h"

class QAction;
class QWidget;

namespace veltrane::ui {

class ErrorReporter;
class ScheduleLibrary;
class ScheduleView;

class ScheduleOpener final : public QObject {
  Q_OBJECT

 public:
  // Adds the command to `window` and to `result`; `reporter` and `library`
  // must outlive it.
  ScheduleOpener(const Locale& locale, ErrorReporter& reporter, ScheduleLibrary& library, QWidget& window,
                 QWidget& result);
  ~ScheduleOpener() override;

  // The payment of `terms` is now shown: the schedule follows it.
  void PaymentShown(const LoanTerms& terms);
  // The payment shown no longer answers the entries: nor does its schedule.
  void PaymentMarkedNotCurrent();

  // The "Payment Schedule…" command; the result's tooltip names its shortcut.
  QAction* command() const { return command_; }

  // Opens the schedule of the last payment shown, or raises its window. The
  // schedule's library is loaded the first time; where it cannot be, the
  // reporter says so and the window goes on without it.
  void Open();

  // The command's shortcut in a sentence, for screen readers:
  // "Ctrl+D shows the payment schedule."
  QString ShortcutDescription() const;

 private:
  // Whether the schedule's window is open.
  bool ScheduleOpen() const;
  // Marks the open schedule as the payment is marked.
  void MarkScheduleNotCurrent();

  Locale locale_;
  ErrorReporter& reporter_;
  ScheduleLibrary& library_;
  QWidget& window_;
  QAction* command_;
  std::optional<LoanTerms> terms_;
  // Whether the payment of `terms_` still answers the entries.
  bool current_ = false;
  std::unique_ptr<ScheduleView> schedule_;  // once opened
};

}  // namespace veltrane::ui
