// The schedule window's home costs: made when first asked for, their
// columns, summary lines and figures as the core presents them, a field at
// fault marked inline and the schedule then not saved, and the saves with
// the costs.
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "calc/home_costs.h"
#include "calc/messages.h"
#include "schedule/home_costs_editor.h"
#include "tests/schedule/schedule_fixture.h"

namespace veltrane::ui {
namespace {

using testing::Window;

// The schedule of 320,000 at 6.25 % over 30 years, its home costs shown.
struct Schedule {
  // Ctrl+D reaches the main window only while that window is active, so OpenSchedule activates it
  // first. The schedule must then be made active in its turn, since the tests look at keyboard
  // focus and press Tab in it.
  Schedule() : window("en_US", QStringLiteral("320000"), QStringLiteral("6.25"), QStringLiteral("30")) {
    schedule = window.OpenSchedule();
    if (schedule == nullptr) qFatal("the schedule did not open");
    schedule->activateWindow();
    if (!QTest::qWaitForWindowActive(schedule)) qFatal("the schedule did not become active");
  }
  // Null until Open has been called, as the editor is made on demand. Type goes through this
  // pointer, so a test calls Open before it types.
  HomeCostsEditor* Editor() const { return schedule->findChild<HomeCostsEditor*>(); }
  void Open() {
    QTest::mouseClick(schedule->findChild<QPushButton*>(QStringLiteral("showHomeCosts")), Qt::LeftButton);
  }
  // The whole text at once, as pasted: each prefix typed would be read too.
  void Type(HomeCostField field, const QString& text) { Editor()->Field(field)->setText(text); }
  // All the column headings in order, the loan's own and any that the home costs add after them.
  QStringList Headings() const {
    const ScheduleTableModel& model = Window::Model(*schedule);
    QStringList headings;
    for (int column = 0; column < model.columnCount(); ++column)
      headings.append(model.headerData(column, Qt::Horizontal).toString());
    return headings;
  }
  // The summary's value of the line `caption` names; empty where there is none.
  QString SummaryValue(const QString& caption) const {
    // A value is found through its caption: the caption label's buddy is the label that holds the
    // value. The caption must match exactly. A line that is absent and a line with an empty value
    // both come back as an empty string.
    for (const QLabel* label :
         schedule->findChild<QWidget*>(QStringLiteral("summary"))->findChildren<QLabel*>())
      if (label->text() == caption && label->buddy() != nullptr)
        return qobject_cast<const QLabel*>(label->buddy())->text();
    return {};
  }

  Window window;
  // Not owned: the schedule is found among the main window's children, so it lives no longer than
  // `window`.
  ScheduleWindow* schedule = nullptr;
};

// Applied to the texts shown before they are compared, so that the expected strings can be written
// in plain ASCII. The core works on std::string, hence the way there and back.
QString Plain(const QString& text) { return QString::fromStdString(PlainText(text.toStdString())); }

}  // namespace

// Each test builds its own Schedule, so no typed cost or opened editor carries over from one test,
// or one data row, to the next.
class ScheduleHomeCostsTest : public QObject {
  Q_OBJECT

 private slots:
  void madeTheFirstTimeTheyAreAskedFor();
  void costsShowInTheTableTheSummaryAndThePart_data();
  void costsShowInTheTableTheSummaryAndThePart();
  void aFieldAtFaultIsMarkedAndKeepsTheScheduleUnsaved();
  void csvSavedWithTheCosts();
};

void ScheduleHomeCostsTest::madeTheFirstTimeTheyAreAskedFor() {
  Schedule schedule;
  QVERIFY(schedule.Editor() == nullptr);
  QTRY_COMPARE(QApplication::activeWindow(), schedule.schedule);
  schedule.Open();
  QVERIFY(schedule.Editor() != nullptr);
  QVERIFY(schedule.Editor()->isVisible());
  // The button gives way to the editor it made, so Open works once for each window.
  QVERIFY(!schedule.schedule->findChild<QPushButton*>(QStringLiteral("showHomeCosts"))->isVisible());
  // Retried, because focus may settle only after further events have been handled.
  QTRY_COMPARE(QApplication::focusWidget(), schedule.Editor()->Field(HomeCostField::kHomeValue));
  // Tab goes through its fields, then on to the summary.
  QStringList reached;
  // The name is noted before Tab is pressed, so seven rounds record the six fields and the first
  // stop after them.
  for (int i = 0; i < 7; ++i) {
    reached.append(QApplication::focusWidget()->objectName());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  QCOMPARE(reached, (QStringList{"homeValue", "propertyTax", "homeInsurance", "serviceCharge",
                                 "mortgageInsurance", "mortgageInsuranceEnd", "summaryValue"}));
  // Nothing set, nothing added.
  QCOMPARE(schedule.Headings().size(), 7);
}

void ScheduleHomeCostsTest::costsShowInTheTableTheSummaryAndThePart_data() {
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("tax");
  QTest::addColumn<QString>("mortgage_insurance");
  QTest::addColumn<int>("ends_at");  // the choice: 78 %, 80 %, never
  // The headings expected after the loan's own seven, in the order of the table, with Total last.
  QTest::addColumn<QStringList>("added");
  QTest::addColumn<QString>("monthly_cost");
  // Empty where the summary is to have no such line.
  QTest::addColumn<QString>("ends");
  QTest::addColumn<QString>("figures");
  QTest::addColumn<QString>("note");
  // The payment is $1,970.30. Tax of 1.2% of 400,000 is 4,800 a year, or 400.00 a month; insurance
  // is 0.5% of the loan, 1,600 a year or 133.33 a month; together $2,503.63. The limit is 78% of
  // 400,000, or 312,000, and the 25th payment is the first to bring the balance down to it.
  QTest::newRow("ends at 78%")
      << "400000"
      << "1.2%"
      << "0.5%" << 0 << QStringList{"Property tax", "Mortgage insurance", "Total"} << "$2,503.63"
      << "with payment 25, 2/1/2029"
      << "Down payment: $80,000.00 (20% of the home value)\nLoan-to-value: 80%"
      << "Mortgage insurance ends with payment 25, 2/1/2029, when the balance reaches "
         "78% of the home value.";
  // 80% of 395,000 is 316,000, reached with payment 13. The insurance is still 133.33 a month,
  // which shows that its percentage is taken of the loan and not of the home value: 1,970.30 +
  // 133.33 = 2,103.63.
  QTest::newRow("ends at 80%")
      << "395000"
      << ""
      << "0.5%" << 1 << QStringList{"Mortgage insurance", "Total"} << "$2,103.63"
      << "with payment 13, 2/1/2028"
      << "Down payment: $75,000.00 (19% of the home value)\nLoan-to-value: 81%"
      << "Mortgage insurance ends with payment 13, 2/1/2028, when the balance reaches "
         "80% of the home value.";
  QTest::newRow("never") << "400000"
                         << ""
                         << "0.5%" << 2 << QStringList{"Mortgage insurance", "Total"} << "$2,103.63"
                         << "with the last payment, as asked"
                         << "Down payment: $80,000.00 (20% of the home value)\nLoan-to-value: 80%"
                         << "Mortgage insurance runs to the last payment, as asked.";
  // 320,000 / 500,000 is 64%, under the limit from the start. The insurance column is still added,
  // but the monthly cost stays at the bare payment.
  QTest::newRow("below already")
      << "500000"
      << ""
      << "0.5%" << 0 << QStringList{"Mortgage insurance", "Total"} << "$1,970.30"
      << "never charged: the loan-to-value is 78% or less already"
      << "Down payment: $180,000.00 (36% of the home value)\nLoan-to-value: 64%"
      << "No mortgage insurance is charged: the loan-to-value is 78% or less already.";
  // A tax without a percent sign is an amount a year: 1,000 / 12 = 83.33, and 1,970.30 + 83.33 =
  // 2,053.63. The loan exceeds the value by 320,000 - 307,692.31 = 12,307.69. With no insurance
  // given, its summary line and note are empty.
  QTest::newRow("loan above the value") << "307692.31"
                                        << "1000"
                                        << "" << 0 << QStringList{"Property tax", "Total"} << "$2,053.63"
                                        << ""
                                        << "Down payment: none: the loan is $12,307.69 above the home "
                                           "value\nLoan-to-value: 104%, above the home "
                                           "value"
                                        << "";
}

void ScheduleHomeCostsTest::costsShowInTheTableTheSummaryAndThePart() {
  QFETCH(QString, value);
  QFETCH(QString, tax);
  QFETCH(QString, mortgage_insurance);
  QFETCH(int, ends_at);
  QFETCH(QStringList, added);
  QFETCH(QString, monthly_cost);
  QFETCH(QString, ends);
  QFETCH(QString, figures);
  QFETCH(QString, note);
  Schedule schedule;
  schedule.Open();
  // The home value goes in first, because a tax given as a percentage cannot be read without one.
  schedule.Type(HomeCostField::kHomeValue, value);
  schedule.Type(HomeCostField::kPropertyTax, tax);
  schedule.Type(HomeCostField::kMortgageInsurance, mortgage_insurance);
  schedule.Editor()->findChild<QComboBox*>(QStringLiteral("mortgageInsuranceEnd"))->setCurrentIndex(ends_at);
  QCOMPARE(schedule.Headings().mid(7), added);
  QCOMPARE(Plain(schedule.SummaryValue(QStringLiteral("Monthly cost with home costs"))), monthly_cost);
  QCOMPARE(Plain(schedule.SummaryValue(QStringLiteral("Mortgage insurance ends"))), ends);
  QCOMPARE(Plain(schedule.Editor()->findChild<QLabel*>(QStringLiteral("homeFigures"))->text()), figures);
  QCOMPARE(Plain(schedule.Editor()->findChild<QLabel*>(QStringLiteral("mortgageInsuranceNote"))->text()),
           note);
}

void ScheduleHomeCostsTest::aFieldAtFaultIsMarkedAndKeepsTheScheduleUnsaved() {
  Schedule schedule;
  schedule.Open();
  // A cost that reads well comes first, so that there is something to keep on show when the tax is
  // then refused.
  schedule.Type(HomeCostField::kInsurance, QStringLiteral("1800"));
  schedule.Type(HomeCostField::kPropertyTax, QStringLiteral("1.2%"));
  QLineEdit* tax = schedule.Editor()->Field(HomeCostField::kPropertyTax);
  QVERIFY2(tax->accessibleDescription().contains(QStringLiteral("no home value is given")),
           qPrintable(tax->accessibleDescription()));
  const auto* message = schedule.Editor()->findChild<QLabel*>(QStringLiteral("homeCostsMessage"));
  // Asked relative to the editor, so the answer depends on the message's own state and not on
  // whether the window around it is showing.
  QVERIFY(message->isVisibleTo(schedule.Editor()));
  // The costs that last read stay shown; the schedule is not saved.
  QCOMPARE(schedule.Headings().mid(7), (QStringList{"Home insurance", "Total"}));
  QTemporaryDir folder;
  QVERIFY(!schedule.schedule->SaveCsvTo(folder.filePath(QStringLiteral("x.csv"))));
  // The refusal is reported through the main window's reporter, and names the field at fault.
  QVERIFY(!schedule.window.reporter.messages.empty());
  QVERIFY2(schedule.window.reporter.messages.back().contains(QStringLiteral("Property tax a year")),
           qPrintable(schedule.window.reporter.messages.back()));
  // Mended, the mark goes and the tax is added.
  schedule.Type(HomeCostField::kHomeValue, QStringLiteral("400000"));
  // The tax field itself was not touched: a change to the home value has the tax read again. Its
  // column then comes before Home insurance, although insurance was typed first, so the order of
  // typing does not set the order of columns.
  QCOMPARE(tax->accessibleDescription(), QString());
  QVERIFY(!message->isVisibleTo(schedule.Editor()));
  QCOMPARE(schedule.Headings().mid(7), (QStringList{"Property tax", "Home insurance", "Total"}));
  QVERIFY(schedule.schedule->SaveCsvTo(folder.filePath(QStringLiteral("x.csv"))));
}

void ScheduleHomeCostsTest::csvSavedWithTheCosts() {
  Schedule schedule;
  schedule.Open();
  schedule.Type(HomeCostField::kHomeValue, QStringLiteral("400000"));
  schedule.Type(HomeCostField::kServiceCharge, QStringLiteral("250"));
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("plan.csv"));
  QVERIFY(schedule.schedule->SaveCsvTo(path));
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  // Lines end in CR LF, so splitting at the line feed leaves a "\r" at the end of each, which the
  // expected texts include.
  const QList<QByteArray> lines = file.readAll().split('\n');
  QCOMPARE(lines[0], QByteArray("Month,Date,Year,Payment (USD),Extra (USD),Interest (USD),Principal (USD),"
                                "Balance (USD),Service charge (USD),Total (USD)\r"));
  // The service charge is an amount a month, unlike the tax: 1,970.30 + 250.00 = 2,220.30. The
  // file writes amounts without currency signs or grouping, and the currency stands in the
  // headings.
  QVERIFY2(lines[1].endsWith(",250.00,2220.30\r"), lines[1].constData());
}

}  // namespace veltrane::ui

// Supplies main with a QApplication, which the widgets need. The .moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(veltrane::ui::ScheduleHomeCostsTest)
#include "schedule_home_costs_test.moc"
