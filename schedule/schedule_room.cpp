// The schedule's library: its one object, which the window finds through
// Qt's plugin loader. Built twice: as the library the program loads, and,
// with QT_STATICPLUGIN, linked into the tests, which find it the same way.
#include "schedule/schedule_room.h"

#include <memory>
#include <optional>
#include <utility>

#include <QObject>
#include <QPointer>
#include <QtPlugin>

#include "calc/error.h"
#include "calc/home_costs.h"
#include "schedule/afford_window.h"
#include "schedule/offer_comparison_window.h"
#include "schedule/schedule_window.h"
#include "schedule/todays_date.h"

namespace veltrane::ui {
namespace {

// The handle of a `Window`, which deletes itself when it is closed.
template <typename Window, typename View>
class Opened : public View {
 public:
  explicit Opened(Window* window) : window_(window) {}

  bool IsOpen() const final { return window_ != nullptr; }

  void Show() final {
    if (window_ == nullptr) return;
    window_->show();
    window_->raise();
    window_->activateWindow();
  }

 protected:
  QPointer<Window> window_;
};

class OpenedSchedule final : public Opened<ScheduleWindow, ScheduleView> {
 public:
  using Opened::Opened;

  // The core's errors stay on this side: the window gets their message.
  bool FollowPayment(const LoanTerms& terms) override {
    if (window_ == nullptr) return false;
    try {
      window_->ShowScheduleOf(terms);
    } catch (const CalculationError& failure) {
      window_->ShowNoScheduleFor(QString::fromUtf8(failure.what()));
      return false;
    }
    return true;
  }

  void MarkNotCurrent(const QColor& colour, const QString& description) override {
    if (window_ != nullptr) window_->MarkNotCurrent(colour, description);
  }
};

using OpenedComparison = Opened<OfferComparisonWindow, RoomWindow>;
using OpenedAfford = Opened<AffordWindow, RoomWindow>;

}  // namespace

class ScheduleRoomPlugin final : public QObject, public ScheduleRoom {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID VELTRANE_SCHEDULE_ROOM_IID)
  Q_INTERFACES(veltrane::ui::ScheduleRoom)

 public:
  std::unique_ptr<ScheduleView> OpenSchedule(const Locale& locale, ReportFailure report,
                                             const LoanTerms& terms, QWidget& parent,
                                             QString& error) override {
    auto window = std::make_unique<ScheduleWindow>(locale, std::move(report), TodaysDate(), &parent);
    window->ShareLastSaveFolder(last_save_folder_);
    try {
      window->ShowScheduleOf(terms);
    } catch (const CalculationError& failure) {
      error = QString::fromUtf8(failure.what());
      return nullptr;
    }
    schedule_ = window.get();
    connect(schedule_, &ScheduleWindow::homeCostsShown, this, &ScheduleRoomPlugin::GiveHomeCosts);
    // A closed schedule window takes its home costs with it (a widget says
    // so before its pointers are cleared).
    // The window is compared as the QObject it still is while it goes: a
    // widget being destroyed is no longer a ScheduleWindow to cast to.
    connect(schedule_, &QObject::destroyed, this, [this, opened = static_cast<QObject*>(window.get())] {
      if ((schedule_.isNull() || schedule_identity_ == opened) && afford_ != nullptr)
        afford_->SetHomeCosts(std::nullopt);
    });
    schedule_identity_ = window.get();
    GiveHomeCosts();
    return std::make_unique<OpenedSchedule>(window.release());
  }

  std::unique_ptr<RoomWindow> OpenOfferComparison(const Locale& locale, const QString& amount,
                                                  const QString& rate, const QString& years,
                                                  QWidget& parent) override {
    return std::make_unique<OpenedComparison>(
        new OfferComparisonWindow(locale, amount, rate, years, &parent));
  }

  std::unique_ptr<RoomWindow> OpenAfford(const Locale& locale, const QString& payment, const QString& rate,
                                         const QString& years, TakeAnswerToWindow take,
                                         QWidget& parent) override {
    afford_ = new AffordWindow(locale, payment, QString(), rate, years, std::move(take), &parent);
    GiveHomeCosts();
    return std::make_unique<OpenedAfford>(afford_.data());
  }

 private:
  // "What Can I Afford" offers the schedule window's home costs, while it has some set.
  void GiveHomeCosts() {
    if (afford_ == nullptr) return;
    const HomeCosts* costs = schedule_ != nullptr ? schedule_->home_costs_shown() : nullptr;
    afford_->SetHomeCosts(costs != nullptr ? std::optional<HomeCosts>(*costs) : std::nullopt);
  }

  QPointer<ScheduleWindow> schedule_;           // the one open, if any
  const QObject* schedule_identity_ = nullptr;  // the same, as an object to compare with
  QPointer<AffordWindow> afford_;               // the one open, if any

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
