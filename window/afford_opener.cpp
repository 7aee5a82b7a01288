/*
 * Keeps the entries behind the last payment shown and, on the command, opens a window started from
 * them. PaymentShown has to come first: it fills the entries and enables the command. Open then
 * takes the room from the library and keeps the window it gets for later calls.
 */
#include "window/afford_opener.h"

#include <utility>

#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include "window/error_reporter.h"
#include "window/schedule_library.h"

namespace veltrane::ui {

AffordOpener::AffordOpener(const Locale& locale, ErrorReporter& reporter, ScheduleLibrary& library,
                           QWidget& window, QWidget& result, TakeAnswerToWindow take)
    : QObject(&window),
      locale_(locale),
      reporter_(reporter),
      library_(library),
      window_(window),
      take_(std::move(take)) {
  command_ = new QAction(tr("What Can I &Afford…"), &window);
  command_->setObjectName(QStringLiteral("actionWhatCanIAfford"));
  // Ctrl+Shift+A would be Deselect on KDE and GNOME.
  command_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
  command_->setShortcutContext(Qt::WindowShortcut);
  command_->setEnabled(false);
  connect(command_, &QAction::triggered, this, &AffordOpener::Open);
  // One action serves both widgets, so enabling it once covers both; its shortcut works only once
  // it is added to a widget.
  window.addAction(command_);
  result.addAction(command_);
}

AffordOpener::~AffordOpener() = default;

void AffordOpener::PaymentShown(const QString& payment, const QString& rate, const QString& years) {
  entries_ = Entries{payment, rate, years};
  command_->setEnabled(true);
}

void AffordOpener::Open() {
  // Open is public, so it can be called before any payment is shown.
  if (!entries_) return;
  // A window still open is only shown again, so newer entries wait until it has been closed. After
  // a failed load, the next call tries again.
  if (afford_ == nullptr || !afford_->IsOpen()) {
    QString error;
    ScheduleRoom* room = library_.Room(error);
    if (room == nullptr) {
      reporter_.Report(window_, tr("What a payment affords cannot be shown: %1.").arg(error));
      return;
    }
    afford_ = room->OpenAfford(locale_, entries_->payment, entries_->rate, entries_->years, take_, window_);
  }
  afford_->Show();
}

QString AffordOpener::ShortcutDescription() const {
  return tr("%1 finds what a monthly payment affords.")
      .arg(command_->shortcut().toString(QKeySequence::NativeText));
}

}  // namespace veltrane::ui
