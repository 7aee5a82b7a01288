// What the window asks of the schedule's library: a schedule window that
// follows the payments computed after it opened, a comparison of offers, and
// "What Can I Afford", which solves a monthly payment for the rest; of each,
// what the window does with it. The library is a Qt plugin that the
// window loads the first time the schedule is asked for
// (packaging/room_loader.h), so that the window starts without Qt Charts.
#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QtPlugin>

#include "calc/locale.h"
#include "calc/payment.h"
#include "packaging/build_mark.h"

class QColor;
class QWidget;

namespace veltrane::ui {

// How a schedule window tells the person at the keyboard that a save
// failed: shows `message` over `window` and returns once it has been read.
using ReportFailure = std::function<void(QWidget& window, const QString& message)>;

// A window the schedule's library opened, as the main window uses it. The
// window deletes itself when it is closed; this handle then says so, and
// its calls do nothing.
class RoomWindow {
 public:
  virtual ~RoomWindow() = default;

  // Whether the window is still open.
  virtual bool IsOpen() const = 0;
  // Shows the window, raised above the others and active.
  virtual void Show() = 0;

 protected:
  RoomWindow() = default;
  RoomWindow(const RoomWindow&) = default;
  RoomWindow& operator=(const RoomWindow&) = default;
};

// Puts an answer of "What Can I Afford" into the main window's three
// entries, as texts the main window reads, and has it compute the payment.
using TakeAnswerToWindow =
    std::function<void(const QString& amount, const QString& rate, const QString& years)>;

// A schedule window.
class ScheduleView : public RoomWindow {
 public:
  // Shows the schedule of `terms` instead and returns true, or says above
  // the one it shows why `terms` have none.
  virtual bool FollowPayment(const LoanTerms& terms) = 0;
  // Marks the schedule shown as made for entries other than the main
  // window's, as the payment is marked: its heading drawn in `colour` and
  // struck through, `description` told to screen readers. The next schedule
  // it shows is current again.
  virtual void MarkNotCurrent(const QColor& colour, const QString& description) = 0;
};

class ScheduleRoom {
 public:
  virtual ~ScheduleRoom() = default;

  // A new schedule window over `parent`, not yet shown, with the schedule
  // of `terms`; null where the core cannot make one, with its message in
  // `error`.
  virtual std::unique_ptr<ScheduleView> OpenSchedule(const Locale& locale, ReportFailure report,
                                                     const LoanTerms& terms, QWidget& parent,
                                                     QString& error) = 0;

  // A new comparison of offers over `parent`, not yet shown, its first offer
  // the main window's three entries as they were typed, with no fees. It
  // tells screen readers itself which offer costs the least.
  virtual std::unique_ptr<RoomWindow> OpenOfferComparison(const Locale& locale, const QString& amount,
                                                          const QString& rate, const QString& years,
                                                          QWidget& parent) = 0;

  // A new "What Can I Afford" over `parent`, not yet shown, its entries the
  // main window's last payment (as an amount entry reads it), rate and
  // years as they were typed, the amount left to find; `take` puts an
  // answer into the main window. It tells screen readers its answers itself.
  virtual std::unique_ptr<RoomWindow> OpenAfford(const Locale& locale, const QString& payment,
                                                 const QString& rate, const QString& years,
                                                 TakeAnswerToWindow take, QWidget& parent) = 0;

 protected:
  ScheduleRoom() = default;
  ScheduleRoom(const ScheduleRoom&) = default;
  ScheduleRoom& operator=(const ScheduleRoom&) = default;
};

}  // namespace veltrane::ui

// The interface's version, then the build's mark (packaging/build_mark.h).
#define VELTRANE_SCHEDULE_ROOM_IID "org.veltrane.Veltrane.ScheduleRoom/4-" VELTRANE_BUILD_MARK
Q_DECLARE_INTERFACE(veltrane::ui::ScheduleRoom, VELTRANE_SCHEDULE_ROOM_IID)
