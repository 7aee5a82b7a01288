// The schedule's window on a screen of the size the run is given
// (VELTRANE_TEST_SCREEN, 1600x1000 or 1280x800), at the font DPI the run is
// given (QT_FONT_DPI, with high-DPI scaling off) and at larger default
// fonts: it fits the screen's available area with its table, its chart and
// its buttons whole, before and after a plan's extras are typed, and opens
// beside the main window where a side of it has room for its least size. At the default
// font the savings show without scrolling.
#include <QAbstractAxis>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedBarSeries>
#include <QStyleOptionComboBox>
#include <QtTest>
#include <algorithm>
#include <utility>

#include "calc/home_costs.h"
#include "calc/plan_fields.h"
#include "schedule/beside_place.h"
#include "schedule/home_costs_editor.h"
#include "schedule/plan_editor.h"
#include "schedule/rows_chooser.h"
#include "schedule/schedule_table_view.h"
#include "schedule/schedule_window.h"
#include "tests/schedule/schedule_controls.h"
#include "tests/schedule/schedule_fixture.h"

using veltrane::PlanField;
using veltrane::ui::ScheduleTableView;
using veltrane::ui::ScheduleWindow;
using veltrane::ui::testing::ChartDrawn;
using veltrane::ui::testing::PlanOf;
using veltrane::ui::testing::PlanShownCurrent;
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

// Whether `widget` shows whole in the part of its scroll area's contents
// that is scrolled into view.
bool InView(QWidget* widget, QAbstractScrollArea* area) {
  const QRect place(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
  return widget->isVisible() && area->viewport()->rect().contains(place);
}

// The first of the chart's texts that is cut short, said; empty where none is.
QString CutChartText(const QChartView& chart) {
  for (QGraphicsItem* item : chart.scene()->items()) {
    const auto* text = dynamic_cast<QGraphicsTextItem*>(item);
    if (text == nullptr || !text->isVisible()) continue;
    if (text->toPlainText().contains(QStringLiteral("...")) || text->toPlainText().contains(QChar(0x2026)))
      return QStringLiteral("the chart's “%1” is cut in a chart of %2")
          .arg(text->toPlainText(), Describe(chart.geometry()));
  }
  return {};
}

// A plan with the most lines in the summary: every kind of extra, lowering the payment.
void TypePlan(ScheduleWindow& schedule) {
  veltrane::ui::PlanEditor& plan = PlanOf(schedule);
  plan.AddOneOff();
  for (auto [field, text] :
       {std::pair{PlanField::kMonthlyAmount, "200"}, std::pair{PlanField::kYearlyAmount, "1000"},
        std::pair{PlanField::kOneOffPayment, "12"}, std::pair{PlanField::kOneOffAmount, "10000"}})
    QTest::keyClicks(plan.Field(field), QString::fromLatin1(text));
  QTest::mouseClick(schedule.findChild<QRadioButton*>(QStringLiteral("lowerPayment")), Qt::LeftButton);
}

// Sets every home cost, so that the part shows all its figures and notes
// and the table and the chart a column and a bar a cost.
void TypeHomeCosts(ScheduleWindow& schedule) {
  QTest::mouseClick(schedule.findChild<QPushButton*>(QStringLiteral("showHomeCosts")), Qt::LeftButton);
  auto* editor = schedule.findChild<veltrane::ui::HomeCostsEditor*>();
  QVERIFY(editor != nullptr);
  for (auto [field, text] : {std::pair{veltrane::HomeCostField::kHomeValue, "400000"},
                             std::pair{veltrane::HomeCostField::kPropertyTax, "1.2%"},
                             std::pair{veltrane::HomeCostField::kInsurance, "1800"},
                             std::pair{veltrane::HomeCostField::kServiceCharge, "250"},
                             std::pair{veltrane::HomeCostField::kMortgageInsurance, "0.5%"}})
    editor->Field(field)->setText(QString::fromLatin1(text));
  QTRY_VERIFY(schedule.findChild<QLabel*>(QStringLiteral("mortgageInsuranceNote"))->isVisible());
  QVERIFY(PlanShownCurrent(schedule));
  QApplication::processEvents();
}

// Whether the combo box has room for each of its choices beside its arrow,
// with the pixel a side its label is drawn in from its field.
bool ChoicesShowWhole(const QComboBox& chooser) {
  QStyleOptionComboBox option;
  option.initFrom(&chooser);
  option.editable = false;
  const QRect text_room =
      chooser.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &chooser);
  for (int i = 0; i < chooser.count(); ++i)
    if (chooser.fontMetrics().horizontalAdvance(chooser.itemText(i)) + 2 > text_room.width()) {
      qWarning("“%s” is %d pixels wide in a field of %d", qPrintable(chooser.itemText(i)),
               chooser.fontMetrics().horizontalAdvance(chooser.itemText(i)), text_room.width());
      return false;
    }
  return true;
}

}  // namespace

class ScheduleScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanup() { QApplication::setFont(desktop_font_); }
  void fitsTheScreen_data();
  void fitsTheScreen();
  void homeCostTextsHaveTheirRoom_data();
  void homeCostTextsHaveTheirRoom();
  void chooserHoldsItsLongestChoice_data();
  void chooserHoldsItsLongestChoice();
  void homeCostNamesWholeInTheChart_data() { homeCostTextsHaveTheirRoom_data(); }
  void homeCostNamesWholeInTheChart();

 private:
  QFont desktop_font_;
};

void ScheduleScreenTest::initTestCase() {
  desktop_font_ = QApplication::font();
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QStringList size =
      qEnvironmentVariable("VELTRANE_TEST_SCREEN", QStringLiteral("1600x1000")).split('x');
  QCOMPARE(size.size(), 2);
  QCOMPARE(screen->geometry().size(), QSize(size[0].toInt(), size[1].toInt()));
  QCOMPARE(screen->devicePixelRatio(), 1.0);
  if (qEnvironmentVariableIsSet("QT_FONT_DPI"))
    QCOMPARE(screen->logicalDotsPerInchY(), qreal(qEnvironmentVariableIntValue("QT_FONT_DPI")));
  qInfo("font DPI %g", screen->logicalDotsPerInchY());
}

void ScheduleScreenTest::fitsTheScreen_data() {
  QTest::addColumn<int>("point_size");
  QTest::addColumn<bool>("planned");     // whether the plan's extras are typed once it is open
  QTest::addColumn<bool>("home_costs");  // whether every home cost is then set
  // The default 9 pt, and the larger fonts a desktop sets for those who need them.
  for (int points : {9, 11, 14, 18}) {
    QTest::addRow("%d pt", points) << points << false << false;
    QTest::addRow("%d pt, planned", points) << points << true << false;
    QTest::addRow("%d pt, home costs", points) << points << false << true;
  }
}

void ScheduleScreenTest::fitsTheScreen() {
  QFETCH(int, point_size);
  QFETCH(bool, planned);
  QFETCH(bool, home_costs);
  // On a screen of 1600 × 1000, up to twice the 9 pt at 96 DPI the window
  // was drawn for, the chart is read whole (with extras, whose legend and
  // table column are wider, below twice); above, and on a smaller screen,
  // the window still fits, with a smaller chart.
  const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
  const qreal points = point_size * dpi / 96;
  const bool chart_whole =
      QGuiApplication::primaryScreen()->size().width() >= 1600 && (planned ? points < 18 : points <= 18);
  QFont font = desktop_font_;
  font.setPointSize(point_size);
  QApplication::setFont(font);
  {
    // With home costs, the loan of the home they are set for.
    Window window("en_US", home_costs ? QStringLiteral("320000") : QStringLiteral("100000"),
                  home_costs ? QStringLiteral("6.25") : QStringLiteral("6"));
    // The sizes supported are those at which the main window fits the screen.
    if (!window.form.screen()->availableGeometry().contains(window.form.frameGeometry()))
      QSKIP("the main window itself is larger than the screen at this font");
    ScheduleWindow* schedule = window.OpenSchedule();
    QVERIFY(schedule != nullptr);
    QTRY_VERIFY(ChartDrawn(*schedule));
    // It opens beside the main window where a side of it has room for the
    // window's least size, whatever size it would rather have.
    const QRect main = window.form.frameGeometry();
    const QRect opened = schedule->frameGeometry();
    const QSize decorations = opened.size() - schedule->geometry().size();
    QVERIFY(!schedule->least_sizes().empty());
    bool room_beside = false;
    for (QSize least : schedule->least_sizes())
      room_beside = room_beside || veltrane::ui::HasRoomBeside(main, least + decorations,
                                                               schedule->screen()->availableGeometry());
    if (room_beside)
      QVERIFY2(!opened.intersects(main),
               qPrintable(Describe(opened) + " covers the main window " + Describe(main)));
    if (planned) {
      TypePlan(*schedule);
      QVERIFY(PlanShownCurrent(*schedule));
      QApplication::processEvents();
    }
    if (home_costs) {
      TypeHomeCosts(*schedule);
      if (QTest::currentTestFailed()) return;
      // Twelve columns at a large font are wider than the screen: the
      // window then lets the table scroll sideways, as it does a plan's.
      auto* table = schedule->findChild<ScheduleTableView*>(QStringLiteral("table"));
      if (table->minimumWidth() < table->horizontalHeader()->length() + 2 * table->frameWidth())
        QSKIP("the home costs' columns are wider than the screen at this font");
    }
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
    // Its numbers whole at every size: a number cut short reads as another.
    for (const QAbstractAxis* axis : chart->chart()->axes())
      QVERIFY2(
          !axis->isVisible() || !axis->labelsTruncated(),
          qPrintable(QStringLiteral("the numbers along “%1” are cut in a chart of %2")
                         .arg(axis->property("veltraneFullTitle").toString(), Describe(chart->geometry()))));
    // The home costs' twelve columns at a large font leave the chart no room
    // beside the table: below it, it shares the height, at its least size.
    const bool beside = chart->geometry().left() >= table->geometry().right();
    if (chart_whole && (beside || !home_costs))
      QVERIFY2(CutChartText(*chart).isEmpty(), qPrintable(CutChartText(*chart)));
    QVERIFY2(ChoicesShowWhole(*schedule->findChild<QComboBox*>(QStringLiteral("rowsShown"))),
             "the rows' chooser cuts a choice");
    for (const char* name : {"saveCsv", "savePdf", "saveSpreadsheet", "close"}) {
      auto* button = schedule->findChild<QPushButton*>(QString::fromLatin1(name));
      QVERIFY2(ShownWhole(button, schedule, button->sizeHint()), name);
    }
    // At the default font the savings are read without scrolling.
    if (planned && points <= 9) {
      auto* top = schedule->findChild<QAbstractScrollArea*>(QStringLiteral("planAndSummary"));
      for (const char* caption : {"Interest saved", "Time saved", "Extras paid"}) {
        QLabel* label = nullptr;
        for (QLabel* each : schedule->findChildren<QLabel*>())
          if (each->text() == QLatin1String(caption)) label = each;
        QVERIFY2(label != nullptr, caption);
        QVERIFY2(InView(label, top) && InView(label->buddy(), top), caption);
      }
    }
  }
}

void ScheduleScreenTest::homeCostTextsHaveTheirRoom_data() {
  QTest::addColumn<int>("point_size");
  for (int points : {9, 14, 18}) QTest::addRow("%d pt", points) << points;
}

// Each text of the home costs' part has the room it needs, scrolled to or
// not: a wrapped text the height for its width, any other its whole size.
void ScheduleScreenTest::homeCostTextsHaveTheirRoom() {
  QFETCH(int, point_size);
  QFont font = desktop_font_;
  font.setPointSize(point_size);
  QApplication::setFont(font);
  Window window("en_US", QStringLiteral("320000"), QStringLiteral("6.25"));
  if (!window.form.screen()->availableGeometry().contains(window.form.frameGeometry()))
    QSKIP("the main window itself is larger than the screen at this font");
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  TypeHomeCosts(*schedule);
  if (QTest::currentTestFailed()) return;
  const auto* editor = schedule->findChild<veltrane::ui::HomeCostsEditor*>();
  // The first of them that is cut, described; empty where none is. (The
  // layouts take a few turns of the event loop to settle after the texts change.)
  const auto first_cut = [editor] {
    for (const QLabel* label : editor->findChildren<QLabel*>()) {
      if (!label->isVisible()) continue;
      const QSize needed =
          label->wordWrap() ? QSize(0, label->heightForWidth(label->width())) : label->sizeHint();
      if (label->size().expandedTo(needed) != label->size())
        return QStringLiteral("“%1” is cut: %2 for %3x%4")
            .arg(label->text(), Describe(label->geometry()))
            .arg(needed.width())
            .arg(needed.height());
    }
    return QString();
  };
  QTRY_VERIFY2(first_cut().isEmpty(), qPrintable(first_cut()));
  // Each figure on a line of its own: one broken over two reads as two.
  const auto* figures = editor->findChild<QLabel*>(QStringLiteral("homeFigures"));
  for (const QString& line : figures->text().split(QLatin1Char('\n')))
    QVERIFY2(figures->fontMetrics().horizontalAdvance(line) <= figures->contentsRect().width(),
             qPrintable(QStringLiteral("“%1” is broken in %2").arg(line, Describe(figures->geometry()))));
  // At the default font on a screen with the room, the part is read
  // whole without scrolling, as the summary beside it is.
  const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
  if (point_size * dpi / 96 <= 9 && QGuiApplication::primaryScreen()->size().height() >= 1000) {
    auto* top = schedule->findChild<QAbstractScrollArea*>(QStringLiteral("planAndSummary"));
    for (QLabel* label : editor->findChildren<QLabel*>())
      if (label->isVisible()) QVERIFY2(InView(label, top), qPrintable(label->text()));
  }
}

void ScheduleScreenTest::chooserHoldsItsLongestChoice_data() {
  QTest::addColumn<qreal>("point_size");
  // The sizes between the default and the largest a desktop sets, where the
  // style's own width for a choice may round a pixel short.
  for (qreal points : {9.0, 9.5, 10.0, 10.5, 11.0, 12.0, 13.0, 14.0, 16.0, 18.0})
    QTest::addRow("%g pt", points) << points;
}

// The chooser at its own width, in the font of each size: set before it is
// shown, or changed once it is.
void ScheduleScreenTest::chooserHoldsItsLongestChoice() {
  QFETCH(qreal, point_size);
  QFont font = desktop_font_;
  font.setPointSizeF(point_size);
  veltrane::ui::RowsChooser set_before;
  set_before.setFont(font);
  veltrane::ui::RowsChooser changed_after;
  changed_after.show();
  changed_after.setFont(font);
  for (veltrane::ui::RowsChooser* chooser : {&set_before, &changed_after}) {
    chooser->show();
    chooser->resize(chooser->sizeHint());
    QVERIFY(QTest::qWaitForWindowExposed(chooser));
    auto& combo = *qobject_cast<QComboBox*>(chooser->field());
    QVERIFY(ChoicesShowWhole(combo));
  }
}

// With every home cost set, the legend names each cost whole where the
// chart is read whole without them (a screen of 1600 × 1000, up to twice
// the 9 pt at 96 DPI).
void ScheduleScreenTest::homeCostNamesWholeInTheChart() {
  QFETCH(int, point_size);
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen->size().width() < 1600 || point_size * screen->logicalDotsPerInchY() / 96 > 18)
    QSKIP("the chart is smaller than it is read whole at");
  QFont font = desktop_font_;
  font.setPointSize(point_size);
  QApplication::setFont(font);
  Window window("en_US", QStringLiteral("320000"), QStringLiteral("6.25"));
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  TypeHomeCosts(*schedule);
  if (QTest::currentTestFailed()) return;
  auto* chart = schedule->findChild<QChartView*>(QStringLiteral("chart"));
  // Interest, principal and the four costs stacked.
  QTRY_VERIFY(std::any_of(chart->chart()->series().cbegin(), chart->chart()->series().cend(),
                          [](const QAbstractSeries* series) {
                            const auto* bars = qobject_cast<const QStackedBarSeries*>(series);
                            return bars != nullptr && bars->count() == 6;
                          }));
  QApplication::processEvents();
  auto* table = schedule->findChild<ScheduleTableView*>(QStringLiteral("table"));
  if (chart->geometry().left() < table->geometry().right())
    QSKIP("the table's columns leave the chart no room beside it at this font");
  QVERIFY2(CutChartText(*chart).isEmpty(), qPrintable(CutChartText(*chart)));
}

QTEST_MAIN(ScheduleScreenTest)
#include "schedule_screen_test.moc"
