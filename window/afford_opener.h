// What joins the main window to "What Can I Afford": the "What Can I
// Afford…" command (Ctrl+Shift+P anywhere in the window, and in the context
// menus of the window and of the result; no standard key uses it), disabled
// until a payment is shown, and the one such window, made by the schedule's
// library, which starts from the payment last shown with its rate and
// years, the amount left to find, and then keeps what is typed in it. Its
// answers come back through `take`, which puts them in the main window.
#pragma once

#include <memory>
#include <optional>

#include <QObject>
#include <QString>

#include "calc/locale.h"
#include "schedule/schedule_room.h"

class QAction;
class QWidget;

namespace veltrane::ui {

class ErrorReporter;
class ScheduleLibrary;

class AffordOpener final : public QObject {
  Q_OBJECT

 public:
  // Adds the command to `window` and to `result`; `reporter` and `library`
  // must outlive it.
  AffordOpener(const Locale& locale, ErrorReporter& reporter, ScheduleLibrary& library, QWidget& window,
               QWidget& result, TakeAnswerToWindow take);
  ~AffordOpener() override;

  // A payment is now shown, `payment` as the loan amount's entry would take
  // it ("599.55"), computed from this rate and these years as typed.
  void PaymentShown(const QString& payment, const QString& rate, const QString& years);

  QAction* command() const { return command_; }

  // Opens the window with the last payment shown, or raises it; where the
  // schedule's library cannot be loaded, the reporter says so.
  void Open();

  // The command's shortcut in a sentence, for screen readers:
  // "Ctrl+Shift+P finds what a monthly payment affords."
  QString ShortcutDescription() const;

 private:
  struct Entries {
    QString payment;
    QString rate;
    QString years;
  };

  Locale locale_;
  ErrorReporter& reporter_;
  ScheduleLibrary& library_;
  QWidget& window_;
  TakeAnswerToWindow take_;
  QAction* command_;
  std::optional<Entries> entries_;
  std::unique_ptr<RoomWindow> afford_;  // once opened
};

}  // namespace veltrane::ui
