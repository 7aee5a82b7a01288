// The schedule's window on a screen of 1600 × 1000 pixels, at the font DPI
// the run is given (QT_FONT_DPI, with high-DPI scaling off) and at larger
// default fonts: it fits the screen's available area with its table, its
// chart and its buttons whole, and opens beside the main window where there
// is room for it there.
#include <QApplication>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "schedule/schedule_table_view.h"
#include "schedule/schedule_window.h"
#include "tests/schedule/schedule_fixture.h"

using veltrane::ui::ScheduleTableView;
using veltrane::ui::ScheduleWindow;
using veltrane::ui::testing::Window;

namespace {

QString Describe(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Whether `widget` shows whole inside `window`, at no less than `least`.
bool ShownWhole(QWidget* widget, QWidget* window, QSize least) {
  const QRect place(widget->mapTo(window, QPoint(0, 0)), widget->size());
  return widget->isVisible() && window->rect().contains(place) && widget->width() >= least.width() &&
         widget->height() >= least.height();
}

}  // namespace

class ScheduleScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanup() { QApplication::setFont(desktop_font_); }
  void fitsTheScreen_data();
  void fitsTheScreen();

 private:
  QFont desktop_font_;
};

void ScheduleScreenTest::initTestCase() {
  desktop_font_ = QApplication::font();
  const QScreen* screen = QGuiApplication::primaryScreen();
  QCOMPARE(screen->geometry().size(), QSize(1600, 1000));
  QCOMPARE(screen->devicePixelRatio(), 1.0);
  if (qEnvironmentVariableIsSet("QT_FONT_DPI"))
    QCOMPARE(screen->logicalDotsPerInchY(), qreal(qEnvironmentVariableIntValue("QT_FONT_DPI")));
  qInfo("font DPI %g", screen->logicalDotsPerInchY());
}

void ScheduleScreenTest::fitsTheScreen_data() {
  QTest::addColumn<int>("point_size");
  // The default 9 pt, and the larger fonts a desktop sets for those who need them.
  for (int points : {9, 11, 14, 18}) QTest::addRow("%d pt", points) << points;
}

void ScheduleScreenTest::fitsTheScreen() {
  QFETCH(int, point_size);
  // Up to twice the 9 pt at 96 DPI the window was drawn for, the chart is
  // read whole; above, the window still fits, with a smaller chart.
  const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
  const bool chart_whole = point_size * dpi / 96 <= 18;
  QFont font = desktop_font_;
  font.setPointSize(point_size);
  QApplication::setFont(font);
  {
    Window window("en_US");
    // The sizes supported are those at which the main window fits the screen.
    if (!window.form.screen()->availableGeometry().contains(window.form.frameGeometry()))
      QSKIP("the main window itself is larger than the screen at this font");
    ScheduleWindow* schedule = window.OpenSchedule();
    QVERIFY(schedule != nullptr);
    QTRY_VERIFY(schedule->chart_shown());
    const QRect available = schedule->screen()->availableGeometry();
    const QRect frame = schedule->frameGeometry();
    QVERIFY2(available.contains(frame),
             qPrintable(Describe(frame) + " is not inside the available " + Describe(available)));
    QVERIFY2(available.size().expandedTo(schedule->minimumSizeHint()) == available.size(),
             qPrintable(QStringLiteral("it needs at least %1x%2")
                            .arg(schedule->minimumSizeHint().width())
                            .arg(schedule->minimumSizeHint().height())));
    // Every part whole: all the table's columns, the chart at a size to read, the buttons.
    auto* table = schedule->findChild<ScheduleTableView*>(QStringLiteral("table"));
    QVERIFY(ShownWhole(table, schedule, QSize(table->horizontalHeader()->length(), 100)));
    auto* chart = schedule->findChild<QChartView*>(QStringLiteral("chart"));
    QVERIFY2(ShownWhole(chart, schedule, QSize(300, 220)), qPrintable(Describe(chart->geometry())));
    if (chart_whole) {
      for (QGraphicsItem* item : chart->scene()->items()) {
        const auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (text == nullptr || !text->isVisible()) continue;
        QVERIFY2(!text->toPlainText().contains(QStringLiteral("...")) &&
                     !text->toPlainText().contains(QChar(0x2026)),
                 qPrintable(QStringLiteral("the chart's “%1” is cut").arg(text->toPlainText())));
      }
    }
    for (const char* name : {"saveCsv", "savePdf", "close"}) {
      auto* button = schedule->findChild<QPushButton*>(QString::fromLatin1(name));
      QVERIFY2(ShownWhole(button, schedule, button->sizeHint()), name);
    }
    // Beside the main window where the screen has room for it there.
    const QRect main = window.form.frameGeometry();
    const bool room_beside = available.right() - main.right() >= frame.width() ||
                             main.left() - available.left() >= frame.width() ||
                             available.bottom() - main.bottom() >= frame.height() ||
                             main.top() - available.top() >= frame.height();
    if (room_beside)
      QVERIFY2(!frame.intersects(main),
               qPrintable(Describe(frame) + " covers the main window " + Describe(main)));
  }
}

QTEST_MAIN(ScheduleScreenTest)
#include "schedule_screen_test.moc"
