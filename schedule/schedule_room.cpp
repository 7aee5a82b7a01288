// The schedule's library: its one object, which the window finds through
// Qt's plugin loader. Built twice: as the library the program loads, and,
// with QT_STATICPLUGIN, linked into the tests, which find it the same way.
#include "schedule/schedule_room.h"

#include <memory>
#include <utility>

#include <QObject>
#include <QtPlugin>

#include "calc/error.h"
#include "schedule/offer_comparison_window.h"
#include "schedule/schedule_window.h"
#include "schedule/todays_date.h"

namespace veltrane::ui {

class ScheduleRoomPlugin final : public QObject, public ScheduleRoom {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID VELTRANE_SCHEDULE_ROOM_IID)
  Q_INTERFACES(veltrane::ui::ScheduleRoom)

 public:
  // The core's errors stay on this side: the window gets their message.
  QWidget* OpenSchedule(const Locale& locale, ReportFailure report, const LoanTerms& terms, QWidget& parent,
                        QString& error) override {
    auto* window = new ScheduleWindow(locale, std::move(report), TodaysDate(), &parent);
    window->ShareLastSaveFolder(last_save_folder_);
    try {
      window->ShowScheduleOf(terms);
    } catch (const CalculationError& failure) {
      delete window;
      error = QString::fromUtf8(failure.what());
      return nullptr;
    }
    return window;
  }

  bool FollowPayment(QWidget& window, const LoanTerms& terms) override {
    auto& schedule = static_cast<ScheduleWindow&>(window);
    try {
      schedule.ShowScheduleOf(terms);
    } catch (const CalculationError& failure) {
      schedule.ShowNoScheduleFor(QString::fromUtf8(failure.what()));
      return false;
    }
    return true;
  }

  void MarkNotCurrent(QWidget& window, const QColor& colour, const QString& description) override {
    static_cast<ScheduleWindow&>(window).MarkNotCurrent(colour, description);
  }

  QWidget* OpenOfferComparison(const Locale& locale, const QString& amount, const QString& rate,
                               const QString& years, Announce announce, QWidget& parent) override {
    return new OfferComparisonWindow(locale, amount, rate, years, std::move(announce), &parent);
  }

 private:
  // The folder the last schedule saved to, kept while the program runs (each
  // window is deleted when it closes).
  std::shared_ptr<QString> last_save_folder_ = std::make_shared<QString>();
};

}  // namespace veltrane::ui

#include "schedule_room.moc"

#ifdef QT_STATICPLUGIN
// Linked in, the plugin registers itself, as a loaded one is found in its file.
Q_IMPORT_PLUGIN(ScheduleRoomPlugin)
#endif
