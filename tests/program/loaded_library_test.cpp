// The schedule's library as the program has it: loaded from its file by the
// window's loader and driven through its door alone, while this program
// links calc and accessibility from their shared libraries. What the library
// makes is then of this program's types, one copy of each in the process: a
// private copy inside the library would have a meta-object of its own, and
// qobject_cast would not see its objects as this program's.
#include <memory>

#include <QAccessible>
#include <QApplication>
#include <QColor>
#include <QPluginLoader>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include "accessibility/screen_reader_announcer.h"
#include "calc/locale.h"
#include "calc/payment.h"
#include "packaging/room_loader.h"
#include "schedule/schedule_room.h"

namespace veltrane::ui {
namespace {

// A loan of 100,000 at `rate` % over `years`, as the window hands it on.
LoanTerms Terms(double rate, float years) {
  LoanTerms terms;
  terms.amount = Currency::FromCount(100000 * Currency::kCountsPerUnit);
  terms.rate_as_typed = rate;
  terms.years = years;
  return terms;
}

class LoadedLibraryTest final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void comparisonAnnouncesThroughTheSharedAnnouncer();
  void scheduleViewFollowsUntilClosed();

 private:
  QPluginLoader loader_{QStringLiteral(VELTRANE_SCHEDULE_LIBRARY)};
  ScheduleRoom* room_ = nullptr;
  Locale locale_ = Locale::FromName("en_US");
};

void LoadedLibraryTest::initTestCase() {
  QVERIFY(QPluginLoader::staticInstances().isEmpty());
  QString error;
  room_ = LoadRoom<ScheduleRoom>(loader_, error);
  QVERIFY2(room_ != nullptr, qPrintable(error));
  QVERIFY(loader_.isLoaded());
}

void LoadedLibraryTest::comparisonAnnouncesThroughTheSharedAnnouncer() {
  QWidget parent;
  const std::unique_ptr<RoomWindow> view = room_->OpenOfferComparison(
      locale_, QStringLiteral("100000"), QStringLiteral("6"), QStringLiteral("30"), parent);
  QVERIFY(view != nullptr);
  view->Show();
  QVERIFY(view->IsOpen());
  auto* window = parent.findChild<QWidget*>(QStringLiteral("OfferComparisonWindow"));
  QVERIFY(window != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(window));
  // The comparison's announcer, made in the library, is this program's type.
  auto* announcer = window->findChild<ScreenReaderAnnouncer*>();
  QVERIFY(announcer != nullptr);
  QCOMPARE(announcer->objectName(), QStringLiteral("offersAnnouncer"));
  auto* notice = announcer->findChild<QWidget*>(QStringLiteral("offersNotice"));
  QVERIFY(notice != nullptr);
  QCOMPARE(QAccessible::queryAccessibleInterface(notice)->role(), QAccessible::Notification);
  // Closed, the window goes, and its handle says so.
  QPointer<QWidget> closing = window;
  window->close();
  QTRY_VERIFY(closing == nullptr);
  QVERIFY(!view->IsOpen());
  view->Show();  // does nothing
}

void LoadedLibraryTest::scheduleViewFollowsUntilClosed() {
  QWidget parent;
  QString error;
  int failures = 0;
  const ReportFailure report = [&failures](QWidget&, const QString&) { ++failures; };
  const LoanTerms terms = Terms(6, 30);
  const std::unique_ptr<ScheduleView> view = room_->OpenSchedule(locale_, report, terms, parent, error);
  QVERIFY2(view != nullptr, qPrintable(error));
  view->Show();
  QVERIFY(view->IsOpen());
  QVERIFY(view->FollowPayment(Terms(5, 15)));
  // Terms with no schedule: the core's error, thrown in calc's library, is
  // caught in the schedule's and shown there.
  QVERIFY(!view->FollowPayment(Terms(6, 0)));
  view->MarkNotCurrent(QColor(Qt::gray), QStringLiteral("Not current."));
  // A schedule the core refuses is not opened, and the reason comes back.
  QVERIFY(room_->OpenSchedule(locale_, report, Terms(6, 0), parent, error) == nullptr);
  QVERIFY(!error.isEmpty());
  auto* window = parent.findChild<QWidget*>(QStringLiteral("ScheduleWindow"));
  QVERIFY(window != nullptr);
  QPointer<QWidget> closing = window;
  window->close();
  QTRY_VERIFY(closing == nullptr);
  QVERIFY(!view->IsOpen());
  QVERIFY(!view->FollowPayment(terms));
  view->MarkNotCurrent(QColor(Qt::gray), QStringLiteral("Not current."));  // does nothing
  QCOMPARE(failures, 0);
}

}  // namespace
}  // namespace veltrane::ui

QTEST_MAIN(veltrane::ui::LoadedLibraryTest)
#include "loaded_library_test.moc"
