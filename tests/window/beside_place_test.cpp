// Where the schedule's window opens beside the main window: a side where the
// screen holds it whole, else the place that hides the least of the main
// window.
#include <QtTest>

#include "window/beside_place.h"

using veltrane::ui::BesidePlace;

class BesidePlaceTest : public QObject {
  Q_OBJECT

 private slots:
  void hidesAsLittleAsTheScreenAllows_data();
  void hidesAsLittleAsTheScreenAllows();
};

void BesidePlaceTest::hidesAsLittleAsTheScreenAllows_data() {
  QTest::addColumn<QRect>("first");
  QTest::addColumn<QSize>("second");
  QTest::addColumn<QRect>("available");
  QTest::addColumn<QPoint>("place");
  const QRect screen(0, 0, 1600, 1000);
  const QSize schedule(1040, 640);
  QTest::newRow("room to the right") << QRect(0, 0, 439, 147) << schedule << screen << QPoint(439, 0);
  QTest::newRow("room to the left only") << QRect(1100, 300, 439, 147) << schedule << screen << QPoint(60, 300);
  QTest::newRow("room below only") << QRect(0, 0, 439, 147) << schedule << QRect(0, 0, 1280, 800)
                                   << QPoint(0, 147);
  QTest::newRow("room above only") << QRect(100, 650, 439, 147) << schedule << QRect(0, 0, 1280, 800)
                                   << QPoint(100, 10);
  // Beside it, but moved up to stay on the screen: it still hides nothing.
  QTest::newRow("to the right, moved up") << QRect(0, 600, 439, 147) << schedule << screen << QPoint(439, 360);
  // A panel on the left: the available area starts at 48.
  QTest::newRow("the available area, not the screen")
      << QRect(48, 0, 439, 147) << schedule << QRect(48, 0, 1552, 1000) << QPoint(487, 0);
  // No side has room: where it covers the least of the first window, the
  // strip of it below the schedule's bottom edge showing.
  QTest::newRow("no room anywhere") << QRect(0, 0, 878, 294) << QSize(1500, 900) << screen << QPoint(0, 100);
}

void BesidePlaceTest::hidesAsLittleAsTheScreenAllows() {
  QFETCH(QRect, first);
  QFETCH(QSize, second);
  QFETCH(QRect, available);
  QFETCH(QPoint, place);
  QCOMPARE(BesidePlace(first, second, available), place);
}

QTEST_APPLESS_MAIN(BesidePlaceTest)
#include "beside_place_test.moc"
