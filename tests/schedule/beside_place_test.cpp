// Where the schedule's window opens beside the main window: on a side where
// the screen has room for it, else where it hides the least of the main
// window.
#include <QtTest>

#include "schedule/beside_place.h"

using veltrane::ui::BesidePlace;

class BesidePlaceTest : public QObject {
  Q_OBJECT

 private slots:
  void hidesAsLittleAsTheScreenAllows_data();
  void hidesAsLittleAsTheScreenAllows();
};

void BesidePlaceTest::hidesAsLittleAsTheScreenAllows_data() {
  QTest::addColumn<QRect>("main");
  QTest::addColumn<QSize>("least");
  QTest::addColumn<QSize>("wanted");
  QTest::addColumn<QRect>("available");
  QTest::addColumn<QRect>("place");
  const QRect screen(0, 0, 1600, 1000);
  const QSize least(882, 389), wanted(1036, 644);
  QTest::newRow("room to the right") << QRect(0, 0, 439, 147) << least << wanted << screen
                                     << QRect(439, 0, 1036, 644);
  QTest::newRow("room to the left only")
      << QRect(1100, 300, 439, 147) << least << wanted << screen << QRect(64, 300, 1036, 644);
  QTest::newRow("room below only") << QRect(0, 0, 439, 147) << least << wanted << QRect(0, 0, 1280, 800)
                                   << QRect(0, 147, 1036, 644);
  QTest::newRow("room above only") << QRect(100, 650, 439, 147) << least << wanted << QRect(0, 0, 1280, 800)
                                   << QRect(100, 6, 1036, 644);
  // Beside it, but moved up to stay on the screen: it still hides nothing.
  QTest::newRow("to the right, moved up")
      << QRect(0, 600, 439, 147) << least << wanted << screen << QRect(439, 356, 1036, 644);
  // Smaller than it would be, to stand beside rather than over it.
  QTest::newRow("below, shorter") << QRect(0, 0, 878, 294) << QSize(1473, 603) << QSize(1511, 900) << screen
                                  << QRect(0, 294, 1511, 706);
  // A panel on the left: the available area starts at 48.
  QTest::newRow("the available area, not the screen")
      << QRect(48, 0, 439, 147) << least << wanted << QRect(48, 0, 1552, 1000) << QRect(487, 0, 1036, 644);
  // No side has room for it: where it covers the least of the main window,
  // the strip of it below the schedule's bottom edge showing.
  QTest::newRow("no room anywhere") << QRect(0, 0, 878, 294) << QSize(1500, 900) << QSize(1500, 900) << screen
                                    << QRect(0, 100, 1500, 900);
}

void BesidePlaceTest::hidesAsLittleAsTheScreenAllows() {
  QFETCH(QRect, main);
  QFETCH(QSize, least);
  QFETCH(QSize, wanted);
  QFETCH(QRect, available);
  QFETCH(QRect, place);
  QCOMPARE(BesidePlace(main, least, wanted, available), place);
}

QTEST_APPLESS_MAIN(BesidePlaceTest)
#include "beside_place_test.moc"
