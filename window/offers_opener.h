// What joins the main window to the comparison of offers: the "Compare
// Offers…" command (Ctrl+K anywhere in the window, and in the context menus
// of the window and of the result), disabled until a payment is shown, and
// the one comparison window, made by the schedule's library, which starts
// from the entries of the payment last shown and then keeps what is typed in
// it: the main window's later payments do not change it.
#pragma once

#include <memory>
#include <optional>

#include <QObject>
#include <QString>

#include "calc/locale.h"

class QAction;
class QWidget;

namespace veltrane::ui {

class ErrorReporter;
class RoomWindow;
class ScheduleLibrary;

class OffersOpener final : public QObject {
  Q_OBJECT

 public:
  // Adds the command to `window` and to `result`; `reporter` and `library`
  // must outlive it.
  OffersOpener(const Locale& locale, ErrorReporter& reporter, ScheduleLibrary& library, QWidget& window,
               QWidget& result);
  ~OffersOpener() override;

  // A payment is now shown, computed from these entries as typed.
  void PaymentShown(const QString& amount, const QString& rate, const QString& years);

  QAction* command() const { return command_; }

  // Opens the comparison with the entries of the last payment shown, or
  // raises its window; where the schedule's library cannot be loaded, the
  // reporter says so.
  void Open();

  // The command's shortcut in a sentence, for screen readers:
  // "Ctrl+K compares offers."
  QString ShortcutDescription() const;

 private:
  struct Entries {
    QString amount;
    QString rate;
    QString years;
  };

  Locale locale_;
  ErrorReporter& reporter_;
  ScheduleLibrary& library_;
  QWidget& window_;
  QAction* command_;
  std::optional<Entries> entries_;
  std::unique_ptr<RoomWindow> comparison_;  // once opened
};

}  // namespace veltrane::ui
