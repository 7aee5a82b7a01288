/*
 * Keeps the entries behind the last payment and hands them to a comparison window when the command
 * fires. PaymentShown stores them and enables the command; Open then gets a room from the library,
 * and the room makes the window. A comparison that is still open is only shown again, so entries
 * stored meanwhile take effect once it has been closed and Open runs again.
 */
#include "window/offers_opener.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include "schedule/schedule_room.h"
#include "window/error_reporter.h"
#include "window/schedule_library.h"

namespace veltrane::ui {

OffersOpener::OffersOpener(const Locale& locale, ErrorReporter& reporter, ScheduleLibrary& library,
                           QWidget& window, QWidget& result)
    : QObject(&window), locale_(locale), reporter_(reporter), library_(library), window_(window) {
  command_ = new QAction(tr("Compare &Offers…"), &window);
  command_->setObjectName(QStringLiteral("actionCompareOffers"));
  command_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
  command_->setShortcutContext(Qt::WindowShortcut);
  command_->setEnabled(false);
  connect(command_, &QAction::triggered, this, &OffersOpener::Open);
  window.addAction(command_);
  result.addAction(command_);
}

// Defined here because destroying the unique_ptr needs the complete RoomWindow, which the header
// only declares.
OffersOpener::~OffersOpener() = default;

void OffersOpener::PaymentShown(const QString& amount, const QString& rate, const QString& years) {
  entries_ = Entries{amount, rate, years};
  command_->setEnabled(true);
}

void OffersOpener::Open() {
  if (!entries_) return;
  // A closed comparison leaves the pointer set, so IsOpen is asked too; the assignment below then
  // destroys the old window.
  if (comparison_ == nullptr || !comparison_->IsOpen()) {
    QString error;
    ScheduleRoom* room = library_.Room(error);
    if (room == nullptr) {
      reporter_.Report(window_, tr("The comparison of offers cannot be shown: %1.").arg(error));
      return;
    }
    comparison_ =
        room->OpenOfferComparison(locale_, entries_->amount, entries_->rate, entries_->years, window_);
  }
  comparison_->Show();
}

QString OffersOpener::ShortcutDescription() const {
  return tr("%1 compares offers.").arg(command_->shortcut().toString(QKeySequence::NativeText));
}

}  // namespace veltrane::ui
