// What the window asks of the schedule's library: a schedule window, and
// that it follow the payments computed after it opened; and a comparison of
// offers. The library is a Qt
// plugin that the window loads the first time the schedule is asked for
// (window/room_loader.h), so that the window starts without Qt Charts; this
// header is all of schedule/ the window sees.
#pragma once

#include <functional>

#include <QString>
#include <QtPlugin>

#include "calc/locale.h"
#include "calc/payment.h"
#include "packaging/app_version.h"

class QColor;
class QWidget;

namespace veltrane::ui {

// How a schedule window tells the person at the keyboard that a save
// failed: shows `message` over `window` and returns once it has been read.
using ReportFailure = std::function<void(QWidget& window, const QString& message)>;

// How the comparison of offers has screen readers speak `message` from
// `window`, wherever its focus is.
using Announce = std::function<void(QWidget& window, const QString& message)>;

class ScheduleRoom {
 public:
  virtual ~ScheduleRoom() = default;

  // A new window over `parent`, not yet shown, with the schedule of `terms`;
  // null where the core cannot make one, with its message in `error`.
  virtual QWidget* OpenSchedule(const Locale& locale, ReportFailure report, const LoanTerms& terms,
                                QWidget& parent, QString& error) = 0;
  // `window`, made by OpenSchedule, shows the schedule of `terms` instead and
  // returns true, or says above the one it shows why `terms` have none.
  virtual bool FollowPayment(QWidget& window, const LoanTerms& terms) = 0;
  // `window`'s schedule is marked as made for entries other than the main
  // window's, as the payment is marked: its heading drawn in `colour` and
  // struck through, `description` told to screen readers. The next schedule
  // it shows is current again.
  virtual void MarkNotCurrent(QWidget& window, const QColor& colour, const QString& description) = 0;

  // A new comparison of offers over `parent`, not yet shown, its first offer
  // the main window's three entries as they were typed, with no fees.
  virtual QWidget* OpenOfferComparison(const Locale& locale, const QString& amount, const QString& rate,
                                       const QString& years, Announce announce, QWidget& parent) = 0;

 protected:
  ScheduleRoom() = default;
  ScheduleRoom(const ScheduleRoom&) = default;
  ScheduleRoom& operator=(const ScheduleRoom&) = default;
};

}  // namespace veltrane::ui

// The interface's version, then the build's mark (packaging/app_version.h).
#define VELTRANE_SCHEDULE_ROOM_IID "org.veltrane.Veltrane.ScheduleRoom/2-" VELTRANE_BUILD_ID
Q_DECLARE_INTERFACE(veltrane::ui::ScheduleRoom, VELTRANE_SCHEDULE_ROOM_IID)
