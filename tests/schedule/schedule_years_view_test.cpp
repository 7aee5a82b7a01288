// The schedule window's yearly view: the rows chosen beside the heading, the
// table of years against the core's, the chart's bars following the
// grouping, the years following the plan, and what a screen reader is told.
#include <cmath>
#include <memory>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineSeries>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedBarSeries>
#include <QTemporaryDir>
#include <QtTest>

#include "calc/currency.h"
#include "calc/home_cost_presentation.h"
#include "calc/plan.h"
#include "calc/schedule.h"
#include "calc/schedule_presentation.h"
#include "schedule/home_costs_editor.h"
#include "schedule/plan_editor.h"
#include "schedule/schedule_chart.h"
#include "schedule/schedule_table_model.h"
#include "schedule/schedule_table_view.h"
#include "schedule/schedule_window.h"
#include "schedule/schedule_years_model.h"
#include "tests/schedule/schedule_controls.h"
#include "tests/schedule/schedule_fixture.h"

using veltrane::Date;
using veltrane::PaymentSchedule;
using veltrane::SchedulePresentation;
using veltrane::YearColumn;
using veltrane::YearGrouping;
using veltrane::YearRow;
using veltrane::ui::ScheduleTableView;
using veltrane::ui::ScheduleWindow;
using veltrane::ui::ScheduleYearsModel;
using veltrane::ui::testing::ChartDrawn;
using veltrane::ui::testing::FirstPaymentOf;
using veltrane::ui::testing::Window;

// QTest::addColumn and QFETCH carry their values through QVariant, so the enum has to be a known
// metatype. The macro must stand at global scope and before the first use.
Q_DECLARE_METATYPE(YearGrouping)

namespace {

// A first payment in mid-year makes the two groupings differ: 2027 holds only the payments of July
// to December, six of them, while the first loan year runs on to June 2028.
constexpr Date kMidYear{2027, 7, 15};

// The result of the lookup is dereferenced at once, so the window must be open and hold a child of
// this name. The tests check the pointer from OpenSchedule before they call this.
ScheduleTableView& TableOf(ScheduleWindow& schedule) {
  return *schedule.findChild<ScheduleTableView*>(QStringLiteral("table"));
}

QComboBox& ChooserOf(ScheduleWindow& schedule) {
  return *schedule.findChild<QComboBox*>(QStringLiteral("rowsShown"));
}

// The chart's bars of one set ("Interest", "Principal"), in order.
QList<qreal> Bars(const QChart& chart, const QString& set_label) {
  // The values are copied out, so a list taken now can still be compared after the chart has
  // changed. With no set of that label the list is empty, which a retried comparison takes as not
  // yet equal.
  QList<qreal> values;
  for (QAbstractSeries* series : chart.series())
    if (auto* stacked = qobject_cast<QStackedBarSeries*>(series))
      for (const QBarSet* set : stacked->barSets())
        if (set->label() == set_label)
          for (int i = 0; i < set->count(); ++i) values.append(set->at(i));
  return values;
}

// Looks the chart up anew at each call. Inside QTRY_COMPARE the expression is evaluated again on
// each try, so the comparison sees the chart of that moment.
const QChart& ChartOf(ScheduleWindow& schedule) {
  return *schedule.findChild<QChartView*>(QStringLiteral("chart"))->chart();
}

// The model's texts against the presentation's of `years`, every cell and heading.
void CompareYears(const ScheduleYearsModel& model, const SchedulePresentation& presentation,
                  const std::vector<YearRow>& years, YearGrouping grouping) {
  // The columns come from the presentation, since they depend on the schedule: a plan with extras
  // has one more. A failing QCOMPARE in here returns from this helper only; the test is marked
  // failed, but its caller goes on.
  const std::vector<YearColumn> columns = presentation.YearColumns();
  // Both sizes are compared before any cell is read, because the loops run to the model's counts
  // and index `years` and `columns` with them. A mismatch returns here, before an index could run
  // past either vector.
  QCOMPARE(model.rowCount(), static_cast<int>(years.size()));
  QCOMPARE(model.columnCount(), static_cast<int>(columns.size()));
  for (int c = 0; c < model.columnCount(); ++c) {
    QCOMPARE(
        model.headerData(c, Qt::Horizontal).toString(),
        QString::fromUtf8(SchedulePresentation::YearColumnHeading(columns[static_cast<std::size_t>(c)])));
    for (int r = 0; r < model.rowCount(); ++r)
      QCOMPARE(model.data(model.index(r, c)).toString(),
               QString::fromStdString(presentation.YearCellText(
                   years[static_cast<std::size_t>(r)], columns[static_cast<std::size_t>(c)], grouping)));
  }
}

}  // namespace

// QtTest runs the private slots in turn and calls a slot ending in _data first, to fill the rows
// its namesake is run with. The tests share no state: four of the functions open a Window of their
// own, and barsStandInTheirYears builds a chart straight from the core.
class ScheduleYearsViewTest : public QObject {
  Q_OBJECT

 private slots:
  void yearsAreMadeOnlyWhenChosen();
  void chosenYearsAreTheCoresSums_data();
  void chosenYearsAreTheCoresSums();
  void yearsFollowThePlan();
  void yearsCarryTheHomeCosts();
  void pdfHasEachCalendarYear();
  void barsStandInTheirYears_data();
  void barsStandInTheirYears();
};

// Checks that the years' model is made lazily and that the chooser can be found by its label and
// by the keyboard.
void ScheduleYearsViewTest::yearsAreMadeOnlyWhenChosen() {
  Window window("en_US");
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  // Waits for the chart first, so that the missing years' model below is judged once the opening
  // has done its work, not before.
  QTRY_VERIFY(ChartDrawn(*schedule));
  // The first opening makes no years' model: a row a payment, as ever.
  QVERIFY(schedule->findChild<ScheduleYearsModel*>() == nullptr);
  QVERIFY(qobject_cast<veltrane::ui::ScheduleTableModel*>(TableOf(*schedule).model()) != nullptr);
  QCOMPARE(ChooserOf(*schedule).currentText(), QStringLiteral("Each payment"));
  // The caption names the chooser and its Alt+W reaches it.
  auto* caption = qobject_cast<QLabel*>(QAccessible::queryAccessibleInterface(&ChooserOf(*schedule))
                                            ->relations(QAccessible::Label)
                                            .value(0)
                                            .first->object());
  QVERIFY(caption != nullptr);
  // The ampersand marks W as the label's mnemonic, which is why Alt+W is the key sent below.
  QCOMPARE(caption->text(), QStringLiteral("Sho&w:"));
  schedule->activateWindow();
  // Shortcuts work in the active window only; without this wait the Alt+W could be sent too early
  // and go unheard.
  QVERIFY(QTest::qWaitForWindowActive(schedule));
  QTest::keyClick(schedule, Qt::Key_W, Qt::AltModifier);
  QTRY_COMPARE(QApplication::focusWidget(), &ChooserOf(*schedule));
}

// One Down press leads to calendar years and two lead to loan years. The century row has 1,200
// payments: 6 in 2027, 99 full years of 12, and 6 in 2127, so 101 calendar years.
void ScheduleYearsViewTest::chosenYearsAreTheCoresSums_data() {
  QTest::addColumn<QString>("years_text");
  QTest::addColumn<int>("downs");  // Down presses on the chooser from "Each payment"
  QTest::addColumn<YearGrouping>("grouping");
  QTest::addColumn<QString>("table_name");
  QTest::addColumn<QString>("spoken");
  // First paid on 15 July 2027: 360 payments in 31 calendar years, 30 loan years.
  QTest::newRow("calendar years") << "30" << 1 << YearGrouping::kCalendarYear
                                  << "Payment schedule, a row a calendar year"
                                  << "A row a calendar year, 31 rows.";
  QTest::newRow("loan years") << "30" << 2 << YearGrouping::kLoanYear << "Payment schedule, a row a loan year"
                              << "A row a loan year, 30 rows.";
  // The chart names a round year every 20 years.
  QTest::newRow("calendar years of a century")
      << "100" << 1 << YearGrouping::kCalendarYear << "Payment schedule, a row a calendar year"
      << "A row a calendar year, 101 rows.";
}

// Chooses a grouping by keyboard, compares what the window shows with years summed from the core's
// own schedule, then goes back to the payments and expects the first state again.
void ScheduleYearsViewTest::chosenYearsAreTheCoresSums() {
  QFETCH(QString, years_text);
  QFETCH(int, downs);
  QFETCH(YearGrouping, grouping);
  QFETCH(QString, table_name);
  QFETCH(QString, spoken);
  Window window("en_US", QStringLiteral("100000"), QStringLiteral("6"), years_text);
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  QTRY_VERIFY(ChartDrawn(*schedule));
  FirstPaymentOf(*schedule).SetDate(kMidYear);
  // Taken before any choice is made; the last comparison of the test expects just these bars
  // again.
  const QList<qreal> loan_year_interest = Bars(ChartOf(*schedule), QStringLiteral("Interest"));

  // Chosen from the keyboard.
  ChooserOf(*schedule).setFocus();
  for (int i = 0; i < downs; ++i) QTest::keyClick(&ChooserOf(*schedule), Qt::Key_Down);
  // The model is asked of the table after the key presses, because the choice puts a different
  // model into the same view. The cast gives null if the payments' model is still there.
  auto* model = qobject_cast<ScheduleYearsModel*>(TableOf(*schedule).model());
  QVERIFY(model != nullptr);
  const auto core = std::make_shared<const PaymentSchedule>(window.CoreSchedule(*schedule));
  // Makes sure the typed date reached the core's schedule. The row counts and the years on the
  // axis rest on it.
  QCOMPARE(core->rows.front().date, kMidYear);
  const SchedulePresentation presentation(core, window.locale);
  const std::vector<YearRow> years = presentation.Years(grouping);
  CompareYears(*model, presentation, years, grouping);
  QCOMPARE(TableOf(*schedule).accessibleName(), table_name);
  QCOMPARE(schedule->findChild<QLabel*>(QStringLiteral("heading"))->text(),
           QString::fromStdString(presentation.YearsHeading(grouping)));
  // The spoken text is read from the accessible name of this widget, which is where the window
  // puts the announcement of the new rows.
  QCOMPARE(schedule->findChild<QWidget*>(QStringLiteral("savingsNotice"))->accessibleName(), spoken);
  // Every column as wide as its widest text.
  const QFontMetrics metrics = TableOf(*schedule).fontMetrics();
  // The comparison is strict because a cell needs some room beside its text; a column of exactly
  // the text's width would cut it short.
  for (int c = 0; c < model->columnCount(); ++c)
    for (int r = 0; r < model->rowCount(); ++r)
      QVERIFY2(TableOf(*schedule).columnWidth(c) > metrics.horizontalAdvance(model->CellText(r, c)),
               qPrintable(model->CellText(r, c)));

  // The chart's bars are the years'; by calendar year, along an axis of the
  // years as the dates write them.
  QList<qreal> interest;
  for (const YearRow& year : years) interest.append(veltrane::CurrencyToDouble(year.interest));
  // Retried, as the chart may be redrawn a little after the choice while the table has already
  // changed.
  QTRY_COMPARE(Bars(ChartOf(*schedule), QStringLiteral("Interest")), interest);
  QCategoryAxis* calendar = nullptr;
  for (QAbstractAxis* axis : ChartOf(*schedule).axes(Qt::Horizontal))
    if (auto* years_axis = qobject_cast<QCategoryAxis*>(axis)) calendar = years_axis;
  // Compares two truths, so it fails both ways: when the calendar axis is missing by calendar year
  // and when it is there by loan year.
  QCOMPARE(calendar != nullptr, grouping == YearGrouping::kCalendarYear);
  if (calendar != nullptr) {
    // Between four and nine round years, each of the loan's, as the dates write them.
    const QStringList labels = calendar->categoriesLabels();
    // For the century, 2027 to 2127 in steps of 20 years gives 2040, 2060, 2080, 2100 and 2120:
    // five labels, within the bounds.
    QVERIFY2(labels.size() >= 4 && labels.size() <= 9, qPrintable(labels.join(' ')));
    for (const QString& label : labels) {
      // Four characters means a plain year: written as a number in this locale, 2040 would become
      // "2,040", five characters long.
      QCOMPARE(label.size(), 4);
      // The last year's bar ends where the next year starts, so a label one past the last year is
      // still on the axis: 2058 for a loan that ends in 2057.
      QVERIFY2(label.toInt() >= years.front().year && label.toInt() <= years.back().year + 1,
               qPrintable(label));
    }
  }

  // Back to a row a payment: the table and the bars as they were.
  QTest::keyClick(&ChooserOf(*schedule), Qt::Key_Home);
  // Home selects the chooser's first entry, which must put the payments' model back into the
  // table, with a row for each payment of the core's schedule.
  QVERIFY(qobject_cast<veltrane::ui::ScheduleTableModel*>(TableOf(*schedule).model()) != nullptr);
  QCOMPARE(TableOf(*schedule).model()->rowCount(), static_cast<int>(core->rows.size()));
  QCOMPARE(TableOf(*schedule).accessibleName(), QStringLiteral("Payment schedule, a row a month"));
  QCOMPARE(schedule->findChild<QLabel*>(QStringLiteral("heading"))->text(),
           QString::fromStdString(presentation.Heading()));
  QTRY_COMPARE(Bars(ChartOf(*schedule), QStringLiteral("Interest")), loan_year_interest);
}

// The expected years are computed here from the terms and the plan, not taken from the window, so
// the test also shows that the window read the typed extra correctly.
void ScheduleYearsViewTest::yearsFollowThePlan() {
  Window window("en_US");
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  FirstPaymentOf(*schedule).SetDate(kMidYear);
  // Index 1 is calendar years. It is chosen before the extra is typed, so that the change has to
  // reach a yearly table already on show.
  ChooserOf(*schedule).setCurrentIndex(1);
  // An extra each month, typed while the years are shown: they are summed again.
  veltrane::ui::PlanEditor& plan = veltrane::ui::testing::PlanOf(*schedule);
  QTest::keyClicks(plan.Field(veltrane::PlanField::kMonthlyAmount), QStringLiteral("200"));
  veltrane::LoanPlan loan_plan;
  loan_plan.first_payment = kMidYear;
  loan_plan.extras = {{veltrane::ExtraKind::kEveryMonth,
                       veltrane::ReadExtraAmount("200", window.locale, veltrane::Entry::kMonthlyExtra),
                       veltrane::PaymentRef::Number(1)}};
  // These terms have to be the ones Window uses when it is given only a locale; otherwise the sums
  // would differ.
  const veltrane::PlannedSchedule planned = veltrane::ComputePlannedSchedule(
      veltrane::ReadLoanTerms("100000", "6", "30", window.locale), loan_plan, window.locale);
  const SchedulePresentation presentation(std::make_shared<const PaymentSchedule>(planned.with_extras),
                                          window.locale);
  const std::vector<YearRow> years = presentation.Years(YearGrouping::kCalendarYear);
  // Read with no retry, so the new sums must be in the model as soon as the last key has been
  // handled.
  auto* model = qobject_cast<ScheduleYearsModel*>(TableOf(*schedule).model());
  QVERIFY(model != nullptr);
  // The extras' column is there only when the plan has extras, and it comes before Balance, which
  // is otherwise column 4.
  QCOMPARE(model->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Extra"));
  CompareYears(*model, presentation, years, YearGrouping::kCalendarYear);
  QCOMPARE(model->CellText(0, 4), QStringLiteral("$1,200.00"));  // six extras in 2027
}

// Home costs typed while the years are shown: each cost set and Total after
// the years' own columns, each cell the core's sum for the year; cleared,
// the columns are the years' own again.
void ScheduleYearsViewTest::yearsCarryTheHomeCosts() {
  Window window("en_US", QStringLiteral("320000"), QStringLiteral("6.25"), QStringLiteral("30"));
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  FirstPaymentOf(*schedule).SetDate(kMidYear);
  ChooserOf(*schedule).setCurrentIndex(1);
  QTest::mouseClick(schedule->findChild<QPushButton*>(QStringLiteral("showHomeCosts")), Qt::LeftButton);
  auto* editor = schedule->findChild<veltrane::ui::HomeCostsEditor*>();
  QVERIFY(editor != nullptr);
  // The same texts go into the editor's fields and into ReadHomeCosts below, so the window and the
  // expected figures start from one input.
  const veltrane::HomeCostTexts texts{"400000", "1.2%", "1800", "", "0.5%", ""};
  editor->Field(veltrane::HomeCostField::kHomeValue)->setText(QString::fromStdString(texts.home_value));
  editor->Field(veltrane::HomeCostField::kPropertyTax)->setText(QString::fromStdString(texts.property_tax));
  editor->Field(veltrane::HomeCostField::kInsurance)->setText(QString::fromStdString(texts.insurance));
  editor->Field(veltrane::HomeCostField::kMortgageInsurance)
      ->setText(QString::fromStdString(texts.mortgage_insurance));

  const auto core = std::make_shared<const PaymentSchedule>(window.CoreSchedule(*schedule));
  const SchedulePresentation presentation(core, window.locale);
  const veltrane::HomeCostPresentation costs(core, veltrane::ReadHomeCosts(texts, window.locale).costs,
                                             window.locale);
  const std::vector<YearRow> years = presentation.Years(YearGrouping::kCalendarYear);
  const std::vector<veltrane::HomeCostRow> year_costs = costs.Years(YearGrouping::kCalendarYear);
  // The number of columns the years have without costs. A cost column at index c of the model is
  // therefore column c − own of the costs.
  const int own = static_cast<int>(presentation.YearColumns().size());
  auto* model = qobject_cast<ScheduleYearsModel*>(TableOf(*schedule).model());
  QVERIFY(model != nullptr);
  // Four more columns: the three costs entered and their Total. This is retried, as the new
  // columns may come after the typing; the checks below rely on them being there.
  QTRY_COMPARE(model->columnCount(), own + 4);
  QCOMPARE(model->rowCount(), static_cast<int>(years.size()));
  QStringList headings;
  for (int c = own; c < model->columnCount(); ++c)
    headings.append(model->headerData(c, Qt::Horizontal).toString());
  QCOMPARE(headings, (QStringList{"Property tax", "Home insurance", "Mortgage insurance", "Total"}));
  const QFontMetrics metrics = TableOf(*schedule).fontMetrics();
  for (int c = own; c < model->columnCount(); ++c) {
    const veltrane::HomeCostColumn column = costs.Columns()[static_cast<std::size_t>(c - own)];
    for (int r = 0; r < model->rowCount(); ++r) {
      QCOMPARE(model->CellText(r, c),
               QString::fromStdString(costs.YearCellText(year_costs[static_cast<std::size_t>(r)], column)));
      QVERIFY2(TableOf(*schedule).columnWidth(c) > metrics.horizontalAdvance(model->CellText(r, c)),
               qPrintable(model->CellText(r, c)));
    }
  }
  // 2029 holds payments 19 to 30: the mortgage insurance ends with the 25th.
  QCOMPARE(model->CellText(2, own + 2), QStringLiteral("$933.31"));

  // The home value stays in its field: on its own it adds no column.
  for (veltrane::HomeCostField field :
       {veltrane::HomeCostField::kPropertyTax, veltrane::HomeCostField::kInsurance,
        veltrane::HomeCostField::kMortgageInsurance})
    editor->Field(field)->clear();
  QTRY_COMPARE(model->columnCount(), own);
  CompareYears(*model, presentation, years, YearGrouping::kCalendarYear);
}

// The PDF's yearly table, by calendar year whatever the window shows: a line
// a year, with its texts, after the summary and the chart, before the payments.
void ScheduleYearsViewTest::pdfHasEachCalendarYear() {
  Window window("en_US");
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  FirstPaymentOf(*schedule).SetDate(kMidYear);
  // The window shows a grouping other than the PDF's, so a PDF that merely copied the window's
  // table would fail.
  ChooserOf(*schedule).setCurrentIndex(2);  // loan years shown
  QTemporaryDir folder;
  const QString pdf = folder.filePath(QStringLiteral("years.pdf"));
  QVERIFY(schedule->SavePdfTo(pdf));
  QProcess pdftotext;
  // The -layout option keeps the cells of a table row on one line, which the header pattern needs,
  // and the last dash sends the text to standard output.
  pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  QVERIFY(pdftotext.waitForFinished(60000));
  const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
  const auto core = std::make_shared<const PaymentSchedule>(window.CoreSchedule(*schedule));
  const SchedulePresentation presentation(core, window.locale);
  // `at` moves forward through the text and each later search starts from it, so finding a part
  // also proves that it comes after the one before.
  qsizetype at = text.indexOf(QStringLiteral("Total interest"));
  QVERIFY(at >= 0);
  at = text.indexOf(QRegularExpression(QStringLiteral("Each calendar year\\s+Year\\s+Payments\\s+Interest\\s+"
                                                      "Principal\\s+Balance\\n")),
                    at);
  QVERIFY2(at >= 0, qPrintable(text.left(3000)));
  const std::vector<YearRow> years = presentation.Years(YearGrouping::kCalendarYear);
  QCOMPARE(years.size(), std::size_t{31});
  // Each page with years on it has their header row: the years go on past the first page.
  const QRegularExpression header(QStringLiteral("^ *Year +Payments +Interest +Principal +Balance *$"),
                                  QRegularExpression::MultilineOption);
  // A year from 2020 to 2059 at the start of a line, a count of payments, then a dollar amount;
  // the loan's years, 2027 to 2057, lie within that range.
  const QRegularExpression some_year(QStringLiteral("\\n\\s*20[2-5]\\d\\s+\\d+\\s+\\$"));
  int pages_with_years = 0;
  // pdftotext ends a page with a form feed. The empty piece after the last one holds no year and
  // is skipped.
  for (const QString& page : text.split(QLatin1Char('\f'))) {
    if (!page.contains(some_year)) continue;
    ++pages_with_years;
    QVERIFY2(page.contains(header), qPrintable(page));
  }
  QCOMPARE(pages_with_years, 2);
  for (const YearRow& year : years) {
    QStringList cells;
    // The texts are escaped because a dollar sign and a point have meanings of their own in a
    // pattern; "$1,200.00" would not match itself.
    for (YearColumn column : presentation.YearColumns())
      cells.append(QRegularExpression::escape(
          QString::fromStdString(presentation.YearCellText(year, column, YearGrouping::kCalendarYear))));
    const QRegularExpression line(QStringLiteral("\\n\\s*") + cells.join(QStringLiteral("\\s+")) +
                                  QStringLiteral("\\n"));
    const qsizetype found = text.indexOf(line, at);
    QVERIFY2(found >= 0, qPrintable(QStringLiteral("no line for %1 after the one before").arg(year.year)));
    // `found` is the newline before the row. One step past it keeps the same row from matching
    // again, yet leaves the newline that ends the row, which the next row's pattern needs as its
    // start.
    at = found + 1;
  }
  // The payments' table after the years.
  QVERIFY(text.indexOf(QRegularExpression(QStringLiteral("Month\\s+Date\\s+Year\\s+Payment")), at) > at);
  // Each part says what it is: the chart's bars loan years, above the
  // calendar years' table; the payments' table headed as such.
  const qsizetype chart_heading =
      text.indexOf(QStringLiteral("Balance, and each loan year's interest and principal"));
  QVERIFY2(chart_heading >= 0 && chart_heading < text.indexOf(QStringLiteral("Each calendar year")),
           qPrintable(text.left(3000)));
  // indexOf gives −1 when nothing matches, which is not greater than `at`, so this fails for a
  // missing table as well as for a misplaced one.
  QVERIFY(text.indexOf(QRegularExpression(QStringLiteral("Each payment\\s+Month\\s+Date\\s+Year\\s+Payment")),
                       at) > at);
}

void ScheduleYearsViewTest::barsStandInTheirYears_data() {
  QTest::addColumn<QString>("monthly_extra");
  QTest::addColumn<YearGrouping>("grouping");
  // 361 payments: a 31st loan year of one payment, past a round count of years.
  QTest::newRow("loan years") << "" << YearGrouping::kLoanYear;
  QTest::newRow("calendar years") << "" << YearGrouping::kCalendarYear;
  // Paid off in 21 years; the bars go on, empty, to the 31st.
  QTest::newRow("loan years with extras") << "100" << YearGrouping::kLoanYear;
}

// Year k's bar stands between k − 1 and k of the balance's years, so that
// the last bar with a payment in it is where the balance reaches 0.
void ScheduleYearsViewTest::barsStandInTheirYears() {
  QFETCH(QString, monthly_extra);
  QFETCH(YearGrouping, grouping);
  const veltrane::Locale locale = veltrane::Locale::FromName("en_US");
  veltrane::LoanPlan loan_plan;
  // From 1 January loan years and calendar years hold the same payments, so 31 bars and the same
  // positions are expected for both groupings.
  loan_plan.first_payment = Date{2027, 1, 1};
  if (!monthly_extra.isEmpty())
    loan_plan.extras = {
        {veltrane::ExtraKind::kEveryMonth,
         veltrane::ReadExtraAmount(monthly_extra.toStdString(), locale, veltrane::Entry::kMonthlyExtra),
         veltrane::PaymentRef::Number(1)}};
  const veltrane::PlannedSchedule planned = veltrane::ComputePlannedSchedule(
      veltrane::ReadLoanTerms("100000", "6", "30.083334", locale), loan_plan, locale);
  // 30.083334 years times 12 is just over 361: thirty full years and one payment more.
  QCOMPARE(planned.without_extras.rows.size(), std::size_t{361});
  const SchedulePresentation with(std::make_shared<const PaymentSchedule>(planned.with_extras), locale);
  const SchedulePresentation without(std::make_shared<const PaymentSchedule>(planned.without_extras), locale);
  // The schedule without extras is passed only when there are extras to compare it with. Both
  // presentations are declared before the view, so they outlive it and its chart.
  QChartView view(veltrane::ui::MakeScheduleChart(with, QApplication::palette(),
                                                  loan_plan.extras.empty() ? nullptr : &without, grouping));
  view.resize(900, 500);
  view.show();
  // Positions are read in pixels below, and the chart has its final layout only once the view is
  // sized and shown.
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  QChart& chart = *view.chart();
  QStackedBarSeries* bars = nullptr;
  QLineSeries* balance = nullptr;
  for (QAbstractSeries* series : chart.series()) {
    if (auto* stacked = qobject_cast<QStackedBarSeries*>(series)) bars = stacked;
    // Chosen by name, since the chart may hold more than one line.
    if (auto* line = qobject_cast<QLineSeries*>(series); line != nullptr && line->name() == "Balance")
      balance = line;
  }
  QVERIFY(bars != nullptr && balance != nullptr);
  const QList<qreal> principal = Bars(chart, QStringLiteral("Principal"));
  QCOMPARE(principal.size(), 31);
  const double year_width =
      chart.mapToPosition({1, 0}, balance).x() - chart.mapToPosition({0, 0}, balance).x();
  // The limits below are parts of this width; with years only a few pixels wide they would shrink
  // to fractions of a pixel.
  QVERIFY(year_width > 5);
  for (int i = 0; i < principal.size(); ++i) {
    // Bars are centred on whole numbers of their own axis, while the balance's axis counts years
    // passed. Bar 0 must therefore stand at 0.5 of the balance's years, and bar 30 at 30.5.
    const double bar = chart.mapToPosition({static_cast<qreal>(i), 0}, bars).x();
    const double middle = chart.mapToPosition({i + 0.5, 0}, balance).x();
    QVERIFY2(
        std::abs(bar - middle) < year_width / 10,
        qPrintable(QStringLiteral("year %1's bar at %2, its middle at %3").arg(i + 1).arg(bar).arg(middle)));
  }
  // The last bar with a payment holds the payoff.
  qsizetype last = principal.size() - 1;
  while (principal[last] == 0) --last;
  const double payoff = chart.mapToPosition(balance->points().back(), balance).x();
  const double last_bar = chart.mapToPosition({static_cast<qreal>(last), 0}, bars).x();
  // The payoff may fall anywhere in the last bar's year, so up to half a year from its middle,
  // with a pixel for rounding. 361 payments are 30.08 years, 0.42 from the middle at 30.5.
  QVERIFY2(std::abs(payoff - last_bar) <= year_width / 2 + 1,
           qPrintable(QStringLiteral("last bar at %1, payoff at %2").arg(last_bar).arg(payoff)));
}

// Makes the QApplication that the widgets need and runs the slots. The moc output is included
// below because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(ScheduleYearsViewTest)
#include "schedule_years_view_test.moc"
