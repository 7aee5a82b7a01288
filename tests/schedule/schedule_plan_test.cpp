// The schedule window's plan: its fields and their names, what a plan typed
// there does to the summary, the table and the chart, a field that does not
// read marked while it is typed, the savings told to screen readers, and the
// plan saved as a spreadsheet (read back with openpyxl and converted by
// LibreOffice) and as a PDF.
#include <algorithm>
#include <memory>
#include <vector>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "calc/date.h"
#include "calc/locale.h"
#include "calc/messages.h"
#include "calc/payment.h"
#include "calc/plan_fields.h"
#include "schedule/date_entry.h"
#include "schedule/plan_editor.h"
#include "schedule/schedule_pdf.h"
#include "schedule/schedule_table_model.h"
#include "schedule/schedule_table_view.h"
#include "schedule/schedule_window.h"
#include "tests/schedule/schedule_controls.h"

using veltrane::Locale;
using veltrane::PlanField;
using veltrane::ui::PlanEditor;
using veltrane::ui::ScheduleTableModel;
using veltrane::ui::ScheduleTableView;
using veltrane::ui::ScheduleWindow;

namespace {

// 18 December 2026: the first payment is, until the plan names another, on 1 January 2027.
constexpr veltrane::Date kToday{2026, 12, 18};

// A schedule window of the sample loan (100000 at 6 % over 30 years), shown,
// its failed saves recorded.
struct Schedule {
  explicit Schedule(const char* locale_name, const char* amount = "100000")
      : locale(Locale::FromName(locale_name)),
        window(
            locale, [this](QWidget&, const QString& message) { reports.append(message); }, kToday) {
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.ShowScheduleOf(veltrane::ReadLoanTerms(amount, "6", "30", locale));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) qFatal("the schedule window was never shown");
  }
  PlanEditor& plan() { return veltrane::ui::testing::PlanOf(window); }
  veltrane::ui::DateEntry& FirstPayment() { return veltrane::ui::testing::FirstPaymentOf(window); }
  bool PlanCurrent() const { return veltrane::ui::testing::PlanShownCurrent(window); }
  QLineEdit& Field(PlanField field, std::size_t one_off = 0) { return *plan().Field(field, one_off); }
  // Types `text` into `field` key by key, as a person does, after emptying it.
  void Type(PlanField field, const QString& text, std::size_t one_off = 0) {
    QLineEdit& edit = Field(field, one_off);
    edit.setFocus();
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    // Key by key, as its text: "€" has no key of its own for QTest.
    for (QChar c : text)
      QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  const ScheduleTableModel& Model() {
    return *qobject_cast<ScheduleTableModel*>(
        window.findChild<ScheduleTableView*>(QStringLiteral("table"))->model());
  }
  QLabel* Label(const char* name) { return window.findChild<QLabel*>(QString::fromLatin1(name)); }
  // The summary's line of `caption`: its values, without extras and with them.
  // The summary's value labels on the caption's line: without extras, then with them.
  QList<QLabel*> SummaryLabels(const QString& caption) {
    auto* grid = window.findChild<QWidget*>(QStringLiteral("summary"))->findChild<QGridLayout*>();
    for (int row = 0; row < grid->rowCount(); ++row) {
      QLayoutItem* first = grid->itemAtPosition(row, 0);
      auto* label = first == nullptr ? nullptr : qobject_cast<QLabel*>(first->widget());
      if (label == nullptr || label->text() != caption) continue;
      QList<QLabel*> values;
      for (int column = 1; column < grid->columnCount(); ++column) {
        QLayoutItem* item = grid->itemAtPosition(row, column);
        if (item != nullptr && item != grid->itemAtPosition(row, column - 1))
          values.append(qobject_cast<QLabel*>(item->widget()));
      }
      return values;
    }
    return {};
  }
  QStringList SummaryValues(const QString& caption) {
    QStringList values;
    for (const QLabel* label : SummaryLabels(caption)) values.append(label->text());
    return values;
  }

  // The order matters: members are made from the top and destroyed from the bottom. The window is
  // given the locale as it is made, and its callback appends to `reports`, so both have to be
  // there before it and outlast it.
  Locale locale;
  QStringList reports;
  ScheduleWindow window;
};

// Runs a program to its end and returns what it printed. Failures come back as text too, so a
// caller that looks for expected words fails and can show the reason. `errors` is filled only if
// the program finished.
QString Run(const QString& program, const QStringList& arguments, QString* errors = nullptr) {
  QProcess process;
  // With the channels apart, warnings on standard error cannot mix with the output that callers
  // match or count by lines.
  process.setProcessChannelMode(QProcess::SeparateChannels);
  process.start(program, arguments);
  // The limit is three minutes. The wait also fails if the program could not be started. Returning
  // destroys the QProcess, which kills a program that is still running.
  if (!process.waitForFinished(180000)) return QStringLiteral("(did not finish)");
  if (errors != nullptr) *errors = QString::fromUtf8(process.readAllStandardError());
  const QString output = QString::fromUtf8(process.readAllStandardOutput());
  return process.exitCode() == 0 ? output : QStringLiteral("(failed) ") + output;
}

}  // namespace

class SchedulePlanTest : public QObject {
  Q_OBJECT

 private slots:
  void planIsThereAtOnceAndDrawnNext();
  void saveFailureIsReportedUnderTheUsualCursor_data();
  void saveFailureIsReportedUnderTheUsualCursor();
  void fieldsHaveNamesAndTheirDefaults_data();
  void fieldsHaveNamesAndTheirDefaults();
  void planGivesItsScheduleAndSavings_data();
  void planGivesItsScheduleAndSavings();
  void extraColumnAndDashedLineOnlyWithExtras();
  void firstPaymentDateMovesTheDates();
  void frequencyChosenBesideThePlan_data();
  void frequencyChosenBesideThePlan();
  void oneOffRowsAreAddedAndRemoved();
  void badFieldIsMarkedWhileTyped_data();
  void badFieldIsMarkedWhileTyped();
  void savingsAreAnnounced();
  void saveWithAFieldAtFaultIsRefused_data();
  void saveWithAFieldAtFaultIsRefused();
  void saveIsAnnounced();
  void spreadsheetReadsBackAndConverts_data();
  void spreadsheetReadsBackAndConverts();
  void pdfHoldsThePlanAndTheChart();
  void pdfNamesTheFrequency();
  void pdfTellsItsProgressPageByPage_data();
  void pdfTellsItsProgressPageByPage();
  void pdfLaysOutManyOneOffs_data();
  void pdfLaysOutManyOneOffs();
};

// The window opens without drawing its plan, which it draws in the frame
// after: the plan is laid out, in the tab order and named to screen readers
// from the first, and the window keeps its size as the plan appears.
void SchedulePlanTest::planIsThereAtOnceAndDrawnNext() {
  const Locale locale = Locale::FromName("en_US");
  ScheduleWindow window(
      locale, [](QWidget&, const QString&) {}, kToday);
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  auto* plan = window.findChild<QWidget*>(QStringLiteral("plan"));
  QVERIFY(plan != nullptr);
  // Counts the plan's paint events.
  struct PaintCounter final : QObject {
    int painted = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++painted;
      return false;
    }
  } counter;
  plan->installEventFilter(&counter);
  window.ShowScheduleOf(veltrane::ReadLoanTerms("100000", "6", "30", locale));
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  const QSize size = window.size();
  QVERIFY(plan->isVisible());
  QVERIFY(!plan->geometry().isEmpty());
  // From the heading, Tab goes into the plan.
  auto* heading = window.findChild<QWidget*>(QStringLiteral("heading"));
  heading->setFocus(Qt::TabFocusReason);
  QTest::keyClick(heading, Qt::Key_Tab);
  QVERIFY(plan->isAncestorOf(QApplication::focusWidget()));
  QTRY_VERIFY(counter.painted > 0);
  QCOMPARE(window.size(), size);
}

void SchedulePlanTest::saveFailureIsReportedUnderTheUsualCursor_data() {
  QTest::addColumn<QString>("suffix");
  for (const char* suffix : {"csv", "pdf", "xlsx"}) QTest::newRow(suffix) << suffix;
}

// A save shows the wait cursor while it works; its failure's message, and
// the window after it, have the cursor as it was.
void SchedulePlanTest::saveFailureIsReportedUnderTheUsualCursor() {
  QFETCH(QString, suffix);
  const Locale locale = Locale::FromName("en_US");
  QList<bool> busy_at_report;
  ScheduleWindow window(
      locale,
      [&busy_at_report](QWidget&, const QString&) {
        busy_at_report.append(QGuiApplication::overrideCursor() != nullptr);
      },
      kToday);
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  window.ShowScheduleOf(veltrane::ReadLoanTerms("100000", "6", "30", locale));
  const auto save = [&window, &suffix](const QString& path) {
    return suffix == "csv"   ? window.SaveCsvTo(path)
           : suffix == "pdf" ? window.SavePdfTo(path)
                             : window.SaveSpreadsheetTo(path);
  };
  QTemporaryDir folder;
  // Not into a folder that is a regular file.
  QFile blocker(folder.filePath(QStringLiteral("notes.txt")));
  QVERIFY(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  QVERIFY(!save(blocker.fileName() + "/schedule." + suffix));
  QCOMPARE(busy_at_report, QList<bool>{false});
  QVERIFY(save(folder.filePath("schedule." + suffix)));
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void SchedulePlanTest::fieldsHaveNamesAndTheirDefaults_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("date_shown");  // 1 January 2027 in the locale's short date, the year whole
  QTest::newRow("en_US") << "en_US"
                         << "1/1/2027";
  QTest::newRow("de_DE") << "de_DE"
                         << "1.1.2027";
}

void SchedulePlanTest::fieldsHaveNamesAndTheirDefaults() {
  QFETCH(QString, locale);
  QFETCH(QString, date_shown);
  Schedule schedule(locale.toLatin1().constData(), locale == "de_DE" ? "100.000" : "100000");
  veltrane::ui::DateEntry* entry = &schedule.FirstPayment();
  QVERIFY(entry->date() == (veltrane::Date{2027, 1, 1}));
  QLineEdit* date = entry->text_field();
  QCOMPARE(date->text(), date_shown);
  QVERIFY(entry->calendar_button()->isVisible());
  schedule.plan().AddOneOff();
  const QList<QPair<QWidget*, QString>> named = {
      {date, "First payment date"},
      {&schedule.Field(PlanField::kMonthlyAmount), "Extra every month, amount"},
      {&schedule.Field(PlanField::kMonthlyStart), "Extra every month, from payment"},
      {&schedule.Field(PlanField::kYearlyAmount), "Extra every year, amount"},
      {&schedule.Field(PlanField::kYearlyStart), "Extra every year, from payment"},
      {&schedule.Field(PlanField::kOneOffPayment), "One-off extra 1, month or payment"},
      {&schedule.Field(PlanField::kOneOffAmount), "One-off extra 1, amount"},
      {schedule.window.findChild<QPushButton*>(QStringLiteral("removeOneOff1")), "Remove one-off extra 1"},
      {schedule.window.findChild<QRadioButton*>(QStringLiteral("shorterTerm")),
       "Extra payments shorten the term"},
      {schedule.window.findChild<QRadioButton*>(QStringLiteral("lowerPayment")),
       "Extra payments lower the payment"},
  };
  for (const auto& [widget, name] : named) {
    QVERIFY2(widget != nullptr, qPrintable(name));
    QCOMPARE(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name), name);
  }
  // The starts' defaults show where they are blank; extras shorten the term unless told.
  QCOMPARE(schedule.Field(PlanField::kMonthlyStart).placeholderText(), QStringLiteral("1"));
  QCOMPARE(schedule.Field(PlanField::kYearlyStart).placeholderText(), QStringLiteral("12"));
  QVERIFY(schedule.window.findChild<QRadioButton*>(QStringLiteral("shorterTerm"))->isChecked());
  // Each caption's shortcut moves to its field.
  QTest::keyClick(&schedule.window, Qt::Key_Y, Qt::AltModifier);
  QCOMPARE(QApplication::focusWidget(), &schedule.Field(PlanField::kYearlyAmount));
}

void SchedulePlanTest::planGivesItsScheduleAndSavings_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QStringList>(
      "typed");  // field, text, field, text...: monthly, yearly, yearlyStart, once, onceAmount
  QTest::addColumn<bool>("lower");
  QTest::addColumn<QStringList>("payments");  // without and with
  QTest::addColumn<QStringList>("paid_off");
  QTest::addColumn<QString>("interest_saved");  // empty: not checked
  QTest::addColumn<QStringList>("lowered");     // the line of the payment lowered, and its payment number
  // 100000 at 6 % over 30 years from 2027-01-01, figures worked out in decimal.
  QTest::newRow("$200 every month") << "en_US" << QStringList{"monthly", "200"} << false
                                    << QStringList{"360", "197"} << QStringList{"12/1/2056", "5/1/2043"}
                                    << "$58,451.66" << QStringList{};
  QTest::newRow("$1,000 every year from payment 12")
      << "en_US" << QStringList{"yearly", "1,000"} << false << QStringList{"360", "267"}
      << QStringList{"12/1/2056", "3/1/2049"} << "" << QStringList{};
  QTest::newRow("$10,000 once in January 2028")
      << "en_US" << QStringList{"once", "2028-01", "onceAmount", "10000"} << false
      << QStringList{"360", "283"} << QStringList{"12/1/2056", "7/1/2050"} << "$36,371.31" << QStringList{};
  QTest::newRow("$10,000 once, lowering the payment")
      << "en_US" << QStringList{"once", "13", "onceAmount", "$10,000.00"} << true << QStringList{"360", "360"}
      << QStringList{"12/1/2056", "12/1/2056"} << "$11,088.92"
      << QStringList{"Monthly payment from payment 14", "$538.79", "14"};
  QTest::newRow("$10,000 with payment 12, lowering the payment")
      << "en_US" << QStringList{"once", "12", "onceAmount", "10000"} << true << QStringList{"360", "360"}
      << QStringList{"12/1/2056", "12/1/2056"} << ""
      << QStringList{"Monthly payment from payment 13", "$538.85", "13"};
  QTest::newRow("de_DE, 200 € every month")
      << "de_DE" << QStringList{"monthly", "200,00 €"} << false << QStringList{"360", "197"}
      << QStringList{"1.12.2056", "1.5.2043"} << "58.451,66\u00A0€" << QStringList{};
}

void SchedulePlanTest::planGivesItsScheduleAndSavings() {
  QFETCH(QString, locale);
  QFETCH(QStringList, typed);
  QFETCH(bool, lower);
  QFETCH(QStringList, payments);
  QFETCH(QStringList, paid_off);
  QFETCH(QString, interest_saved);
  QFETCH(QStringList, lowered);
  Schedule schedule(locale.toLatin1().constData(), locale == "de_DE" ? "100.000" : "100000");
  if (typed.contains("once")) schedule.plan().AddOneOff();
  for (qsizetype i = 0; i + 1 < typed.size(); i += 2) {
    const QString& field = typed[i];
    const PlanField which = field == "monthly"  ? PlanField::kMonthlyAmount
                            : field == "yearly" ? PlanField::kYearlyAmount
                            : field == "once"   ? PlanField::kOneOffPayment
                                                : PlanField::kOneOffAmount;
    schedule.Type(which, typed[i + 1]);
  }
  if (lower)
    QTest::mouseClick(schedule.window.findChild<QRadioButton*>(QStringLiteral("lowerPayment")),
                      Qt::LeftButton);
  QVERIFY(schedule.PlanCurrent());
  QCOMPARE(schedule.SummaryValues("Payments"), payments);
  QCOMPARE(schedule.SummaryValues("Paid off"), paid_off);
  if (!interest_saved.isEmpty())
    QCOMPARE(schedule.SummaryValues("Interest saved"), QStringList{interest_saved});
  // The table is the schedule with the extras, a row a payment.
  QCOMPARE(schedule.Model().rowCount(), payments[1].toInt());
  // A payment lowered says what it becomes, as its row in the table does;
  // one kept level says nothing more.
  const auto* summary = schedule.window.findChild<QWidget*>(QStringLiteral("summary"));
  QStringList said;
  for (const QLabel* label : summary->findChildren<QLabel*>())
    if (label->text().contains(QStringLiteral("payment from payment"))) said.append(label->text());
  QCOMPARE(said, lowered.isEmpty() ? QStringList{} : QStringList{lowered[0]});
  if (!lowered.isEmpty()) {
    QCOMPARE(schedule.SummaryValues(lowered[0]), QStringList{lowered[1]});
    const int payment_column = 3;
    QCOMPARE(schedule.Model().headerData(payment_column, Qt::Horizontal).toString(),
             QStringLiteral("Payment"));
    QCOMPARE(schedule.Model().index(lowered[2].toInt() - 1, payment_column).data().toString(), lowered[1]);
  }
  QVERIFY(schedule.reports.isEmpty());
}

void SchedulePlanTest::extraColumnAndDashedLineOnlyWithExtras() {
  Schedule schedule("en_US");
  const ScheduleTableModel& model = schedule.Model();
  const auto headers = [&model] {
    QStringList found;
    for (int column = 0; column < model.columnCount(); ++column)
      found.append(model.headerData(column, Qt::Horizontal).toString());
    return found;
  };
  // The chart's lines, once it shows the schedule shown.
  const auto lines = [&schedule] {
    QStringList names;
    if (!QTest::qWaitFor([&schedule] { return veltrane::ui::testing::ChartDrawn(schedule.window); }))
      return QStringList{"no chart"};
    for (QAbstractSeries* series : schedule.window.findChild<QChartView*>()->chart()->series())
      if (auto* line = qobject_cast<QLineSeries*>(series))
        names.append(line->name() + (line->pen().style() == Qt::DashLine ? " (dashed)" : ""));
    return names;
  };
  const QStringList plain{"Month", "Date", "Year", "Payment", "Interest", "Principal", "Balance"};
  QCOMPARE(headers(), plain);
  QCOMPARE(lines(), QStringList{"Balance"});
  schedule.Type(PlanField::kMonthlyAmount, "200");
  QCOMPARE(headers(),
           (QStringList{"Month", "Date", "Year", "Payment", "Extra", "Interest", "Principal", "Balance"}));
  QCOMPARE(model.data(model.index(0, 4)).toString(), QStringLiteral("$200.00"));
  QCOMPARE(lines(), (QStringList{"Balance without extras (dashed)", "Balance"}));
  // An extra of nothing is no plan.
  schedule.Type(PlanField::kMonthlyAmount, "0");
  QCOMPARE(headers(), plain);
  QCOMPARE(lines(), QStringList{"Balance"});
  QVERIFY(schedule.SummaryValues("Interest saved").isEmpty());
}

void SchedulePlanTest::firstPaymentDateMovesTheDates() {
  Schedule schedule("en_US");
  schedule.FirstPayment().SetDate({2027, 1, 31});
  const ScheduleTableModel& model = schedule.Model();
  // The month's last day where it is shorter; 29 February in 2028.
  QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("1/31/2027"));
  QCOMPARE(model.data(model.index(1, 1)).toString(), QStringLiteral("2/28/2027"));
  QCOMPARE(model.data(model.index(2, 1)).toString(), QStringLiteral("3/31/2027"));
  QCOMPARE(model.data(model.index(13, 1)).toString(), QStringLiteral("2/29/2028"));
  QCOMPARE(schedule.SummaryValues("Paid off"), QStringList{"12/31/2056"});
}

void SchedulePlanTest::frequencyChosenBesideThePlan_data() {
  QTest::addColumn<int>("choice");  // in the chooser's order
  QTest::addColumn<QString>("heading");
  QTest::addColumn<QString>("payment_label");
  QTest::addColumn<QStringList>("last_row");  // number, date, year, payment
  QTest::addColumn<QString>("yearly_start");
  QTest::newRow("accelerated every two weeks")
      << 6 << "$100,000.00 at 6% a year, 638 accelerated payments every two weeks"
      << "Payment every two weeks" << QStringList{"638", "6/2/2051", "25", "$62.81"} << "26";
  QTest::newRow("quarterly") << 4 << "$100,000.00 at 6% a year, 120 quarterly payments"
                             << "Quarterly payment" << QStringList{"120", "10/1/2056", "30", "$1,802.44"}
                             << "4";
  QTest::newRow("back to monthly") << 0 << "$100,000.00 at 6% a year, 360 monthly payments"
                                   << "Monthly payment" << QStringList{"360", "12/1/2056", "30", "$600.00"}
                                   << "12";
}

// The chooser beside the plan gives the schedule at that frequency: its
// table numbered by payment, its summary, its extras' default start.
void SchedulePlanTest::frequencyChosenBesideThePlan() {
  QFETCH(int, choice);
  QFETCH(QString, heading);
  QFETCH(QString, payment_label);
  QFETCH(QStringList, last_row);
  QFETCH(QString, yearly_start);
  Schedule schedule("en_US");
  schedule.FirstPayment().SetDate({2027, 1, 1});
  auto* frequency = schedule.window.findChild<QComboBox*>(QStringLiteral("frequency"));
  QVERIFY(frequency != nullptr);
  frequency->setCurrentIndex(6);  // away first, so that each row changes it
  frequency->setCurrentIndex(choice);
  auto* shown_heading = schedule.window.findChild<QLabel*>(QStringLiteral("heading"));
  QVERIFY(shown_heading != nullptr);
  QCOMPARE(QString::fromStdString(veltrane::PlainText(shown_heading->text().toStdString())), heading);
  const ScheduleTableModel& model = schedule.Model();
  QCOMPARE(model.headerData(0, Qt::Horizontal).toString(),
           choice == 0 ? QStringLiteral("Month") : QStringLiteral("Payment"));
  const int last = model.rowCount() - 1;
  QStringList got;
  for (int column = 0; column < 4; ++column) got << model.data(model.index(last, column)).toString();
  QCOMPARE(got, last_row);
  QVERIFY(!schedule.SummaryValues(payment_label).isEmpty());
  QCOMPARE(schedule.Field(PlanField::kYearlyStart).placeholderText(), yearly_start);
  QCOMPARE(schedule.SummaryValues("Interest saved vs. monthly").isEmpty(), choice == 0);
}

void SchedulePlanTest::oneOffRowsAreAddedAndRemoved() {
  Schedule schedule("en_US");
  QPushButton* add = &veltrane::ui::testing::AddOneOffOf(schedule.window);
  add->setFocus();
  QTest::keyClick(add, Qt::Key_Space);
  QCOMPARE(veltrane::ui::testing::OneOffRowsOf(schedule.window), std::size_t{1});
  // The new row's first field has the keyboard.
  QCOMPARE(QApplication::focusWidget(), &schedule.Field(PlanField::kOneOffPayment, 0));
  QTest::keyClicks(QApplication::focusWidget(), "2028-01");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), &schedule.Field(PlanField::kOneOffAmount, 0));
  QTest::keyClicks(QApplication::focusWidget(), "10000");
  QCOMPARE(schedule.SummaryValues("Payments"), (QStringList{"360", "283"}));
  schedule.plan().AddOneOff();
  schedule.Type(PlanField::kOneOffPayment, "13", 1);
  schedule.Type(PlanField::kOneOffAmount, "5000", 1);
  const QString both = schedule.SummaryValues("Payments").value(1);
  // Removing the first leaves the second, renamed as the first.
  QTest::mouseClick(schedule.window.findChild<QPushButton*>(QStringLiteral("removeOneOff1")), Qt::LeftButton);
  QCOMPARE(veltrane::ui::testing::OneOffRowsOf(schedule.window), std::size_t{1});
  QCOMPARE(schedule.Field(PlanField::kOneOffPayment, 0).text(), QStringLiteral("13"));
  QCOMPARE(schedule.Field(PlanField::kOneOffPayment, 0).accessibleName(),
           QStringLiteral("One-off extra 1, month or payment"));
  QVERIFY(schedule.SummaryValues("Payments").value(1) != both);
  QTest::mouseClick(schedule.window.findChild<QPushButton*>(QStringLiteral("removeOneOff1")), Qt::LeftButton);
  QTRY_COMPARE(schedule.SummaryValues("Payments"), QStringList{"360"});
  QCOMPARE(QApplication::focusWidget(), add);
}

void SchedulePlanTest::badFieldIsMarkedWhileTyped_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("bad");
  QTest::addColumn<QString>("says");  // a part of the core's message
  QTest::newRow("a negative amount") << "monthly"
                                     << "-5"
                                     << "The extra paid every month";
  // In en_US the comma groups thousands, so "1,5" is not taken as one and a half.
  QTest::newRow("an amount that does not read") << "monthly"
                                                << "1,5"
                                                << "cannot be read";
  // The last of 360 payments from January 2027 is in December 2056, so this month is one too late.
  QTest::newRow("a start after the last payment") << "yearlyStart"
                                                  << "2057-01"
                                                  << "is not one of the schedule's payments";
  // Thirty years from January 9990 end in December 10019, a date past the last year allowed.
  QTest::newRow("a first payment too late for the term") << "date"
                                                         << "9990-01-01"
                                                         << "after the year 9999";
}

void SchedulePlanTest::badFieldIsMarkedWhileTyped() {
  QFETCH(QString, field);
  QFETCH(QString, bad);
  QFETCH(QString, says);
  Schedule schedule("en_US");
  schedule.Type(PlanField::kMonthlyAmount, "200");
  if (field == "yearlyStart") {
    schedule.Type(PlanField::kYearlyAmount, "1000");
    schedule.Type(PlanField::kYearlyStart, "12");
  }
  const int rows = schedule.Model().rowCount();
  const QString payments = schedule.SummaryValues("Payments").value(1);
  QWidget* marked = nullptr;
  if (field == "date") {
    schedule.FirstPayment().SetDate(veltrane::ReadIsoDate(bad.toStdString(), veltrane::Entry::kNone));
    marked = schedule.FirstPayment().text_field();
  } else {
    // Pasted over the good text, so that the plan before it is the last that read.
    const PlanField which = field == "monthly" ? PlanField::kMonthlyAmount : PlanField::kYearlyStart;
    marked = &schedule.Field(which);
    auto* edit = qobject_cast<QLineEdit*>(marked);
    edit->setFocus();
    edit->selectAll();
    edit->insert(bad);
  }
  // Marked at once, with no box to close: the core's message on the field and under the plan.
  QVERIFY(QApplication::activeModalWidget() == nullptr);
  QVERIFY(schedule.reports.isEmpty());
  QVERIFY2(marked->accessibleDescription().contains(says), qPrintable(marked->accessibleDescription()));
  auto* text = qobject_cast<QLineEdit*>(marked);
  if (text == nullptr) text = marked->findChild<QLineEdit*>();
  QVERIFY2(text->findChild<QAction*>(QStringLiteral("faultMark")) != nullptr, "no mark on the field");
  QLabel* message = schedule.Label("planMessage");
  QVERIFY(message->isVisible());
  QVERIFY2(message->text().contains(says) &&
               message->text().contains(QStringLiteral("last plan that could be read")),
           qPrintable(message->text()));
  // Typed on, the field stays marked with what is wrong now, still with no box.
  if (field != "date") {
    QTest::keyClick(text, Qt::Key_X);
    QVERIFY2(text->findChild<QAction*>(QStringLiteral("faultMark")) != nullptr, "the mark went while typing");
    QVERIFY(!marked->accessibleDescription().isEmpty());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }
  // The schedule of the last plan that read stays, marked as not current:
  // the figures with extras, which the plan made, not those without.
  QVERIFY(!schedule.PlanCurrent());
  QCOMPARE(schedule.Model().rowCount(), rows);
  QCOMPARE(schedule.SummaryValues("Payments").value(1), payments);
  const QString not_current = QStringLiteral("Computed for the last plan that could be read.");
  for (const QString& caption : {QStringLiteral("Payments"), QStringLiteral("Total interest")}) {
    const QList<QLabel*> values = schedule.SummaryLabels(caption);
    QCOMPARE(values.size(), 2);
    QVERIFY2(!values[0]->accessibleDescription().contains(not_current),
             qPrintable(caption + ": " + values[0]->accessibleDescription()));
    QVERIFY2(values[1]->accessibleDescription().contains(not_current),
             qPrintable(caption + ": " + values[1]->accessibleDescription()));
    QVERIFY(values[1]->palette().color(QPalette::Active, QPalette::WindowText) !=
            values[0]->palette().color(QPalette::Active, QPalette::WindowText));
    // And read so: Orca speaks the line's name, never its description.
    const QString read = QAccessible::queryAccessibleInterface(values[1])->text(QAccessible::Name);
    QVERIFY2(read.endsWith(QStringLiteral(". ") + not_current) && read.contains(values[1]->text()),
             qPrintable(caption + ": " + read));
  }
  // Mended, the marks go and the plan is current again.
  if (field == "date") schedule.FirstPayment().SetDate({2027, 1, 1});
  else schedule.Type(field == "monthly" ? PlanField::kMonthlyAmount : PlanField::kYearlyStart, "12");
  QVERIFY(schedule.PlanCurrent());
  for (QLabel* value : schedule.window.findChildren<QLabel*>(QStringLiteral("summaryValue")))
    QVERIFY2(!QAccessible::queryAccessibleInterface(value)->text(QAccessible::Name).contains(not_current),
             qPrintable(QAccessible::queryAccessibleInterface(value)->text(QAccessible::Name)));
  QVERIFY(marked->accessibleDescription().isEmpty());
  QVERIFY(text->findChild<QAction*>(QStringLiteral("faultMark")) == nullptr);
  QVERIFY(!message->isVisible());
}

void SchedulePlanTest::savingsAreAnnounced() {
  Schedule schedule("en_US");
  QWidget* notice = schedule.window.findChild<QWidget*>(QStringLiteral("savingsNotice"));
  QVERIFY(notice != nullptr);
  QCOMPARE(QAccessible::queryAccessibleInterface(notice)->role(), QAccessible::Notification);
  schedule.Type(PlanField::kMonthlyAmount, "200");
  // Once the typing stops, what the plan saves is shown to screen readers.
  QTRY_COMPARE(
      notice->accessibleName(),
      QStringLiteral(
          "Interest saved $58,451.66. Time saved 13 years 7 months sooner. Extras paid $39,275.44."));
  QVERIFY(notice->isVisible());
  // The last extra cleared: said too, once the typing stops.
  schedule.Type(PlanField::kMonthlyAmount, "");
  QTRY_COMPARE(notice->accessibleName(), QStringLiteral("No extra payments."));
}

void SchedulePlanTest::saveWithAFieldAtFaultIsRefused_data() {
  QTest::addColumn<QString>("format");
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("typed");    // after a good value, as one goes on typing
  QTest::addColumn<QString>("refusal");  // how the message starts
  const QString monthly = QStringLiteral("The plan's “Extra every month” cannot be read: ");
  for (const char* format : {"csv", "pdf", "xlsx"})
    QTest::addRow("%s, 300 then 2030-01 typed as the monthly extra", format) << format << "monthly"
                                                                             << "2030-01" << monthly;
  QTest::newRow("csv, a one-off's amount") << "csv"
                                           << "oneOffAmount"
                                           << "-" << QStringLiteral("The plan's “One-off extra 1, amount”");
  QTest::newRow("pdf, the yearly start beyond the last payment")
      << "pdf"
      << "yearlyStart"
      << "00" << QStringLiteral("The plan's “Extra every year, from payment”");
  QTest::newRow("xlsx, a first payment too late for the term")
      << "xlsx"
      << "date"
      << "9990-01-01" << QStringLiteral("The plan's “First payment” cannot be read: ");
  QTest::newRow("csv, a first payment typed with a two-digit year")
      << "csv"
      << "typedDate"
      << "3/15/27" << QStringLiteral("The plan's “First payment” cannot be read: The first payment date");
}

// A save while a field is at fault would write the last plan that read, not
// the one on the screen: it is refused, saying which field and why, and the
// file is not touched; mended, the save writes the schedule shown.
void SchedulePlanTest::saveWithAFieldAtFaultIsRefused() {
  QFETCH(QString, format);
  QFETCH(QString, field);
  QFETCH(QString, typed);
  QFETCH(QString, refusal);
  Schedule schedule("en_US");
  const auto save = [&schedule, &format](const QString& path) {
    return format == "csv"   ? schedule.window.SaveCsvTo(path)
           : format == "pdf" ? schedule.window.SavePdfTo(path)
                             : schedule.window.SaveSpreadsheetTo(path);
  };
  PlanField which = PlanField::kMonthlyAmount;
  QString good = QStringLiteral("300");
  if (field == "oneOffAmount") {
    schedule.plan().AddOneOff();
    schedule.Type(PlanField::kOneOffPayment, "12");
    which = PlanField::kOneOffAmount;
    good = QStringLiteral("5000");
  } else if (field == "yearlyStart") {
    schedule.Type(PlanField::kYearlyAmount, "1000");
    which = PlanField::kYearlyStart;
    good = QStringLiteral("36");
  }
  if (field == "typedDate") {
    QLineEdit& date = *schedule.FirstPayment().text_field();
    date.setFocus();
    date.selectAll();
    for (QChar c : typed)
      QTest::sendKeyEvent(QTest::Click, &date, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::keyClick(&date, Qt::Key_Return);
  } else if (field == "date") {
    schedule.FirstPayment().SetDate(veltrane::ReadIsoDate(typed.toStdString(), veltrane::Entry::kNone));
  } else {
    schedule.Type(which, good);
    QVERIFY(schedule.PlanCurrent());
    // Typed on, after the good value: "3002030-01", "5000-", "3600".
    QLineEdit& edit = schedule.Field(which);
    edit.setFocus();
    edit.end(false);
    for (QChar c : typed)
      QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  QVERIFY(!schedule.PlanCurrent());

  QTemporaryDir folder;
  const QString path = folder.filePath("schedule." + format);
  QFile old(path);
  QVERIFY(old.open(QIODevice::WriteOnly));
  old.write("the schedule saved last week\n");
  old.close();
  const QDateTime written = QFileInfo(path).lastModified();
  QVERIFY(!save(path));
  QCOMPARE(schedule.reports.size(), 1);
  const QString message = schedule.reports.front();
  QVERIFY2(
      message.startsWith(refusal) && message.endsWith(QStringLiteral("; correct it to save the schedule.")),
      qPrintable(message));
  QVERIFY2(!message.contains(QStringLiteral(".;")), qPrintable(message));  // the core's full stop dropped
  QFile kept(path);
  QVERIFY(kept.open(QIODevice::ReadOnly));
  QCOMPARE(kept.readAll(), QByteArray("the schedule saved last week\n"));
  kept.close();
  QCOMPARE(QFileInfo(path).lastModified(), written);
  QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

  // The command says so before asking where: no save dialog.
  bool asked = false;
  QTimer::singleShot(0, [&asked] {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      asked = true;
      dialog->close();
    }
  });
  const char* button = format == "csv" ? "saveCsv" : format == "pdf" ? "savePdf" : "saveSpreadsheet";
  QTest::mouseClick(schedule.window.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
  QVERIFY(!asked);
  QCOMPARE(schedule.reports.size(), 2);
  QCOMPARE(schedule.reports.back(), message);

  // Mended, the save writes the schedule the window shows.
  if (field == "date" || field == "typedDate") schedule.FirstPayment().SetDate({2027, 1, 1});
  else schedule.Type(which, good);
  QVERIFY(schedule.PlanCurrent());
  const QString csv = folder.filePath(QStringLiteral("mended.csv"));
  QVERIFY(schedule.window.SaveCsvTo(csv));
  QFile mended(csv);
  QVERIFY(mended.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = mended.readAll().split('\n');
  // The header, a line a row, and the empty text after the last line's end.
  QCOMPARE(lines.size() - 2, schedule.Model().rowCount());
  QCOMPARE(schedule.reports.size(), 2);
}

// A save done is told to a screen reader: the file's name and its folder's.
void SchedulePlanTest::saveIsAnnounced() {
  Schedule schedule("en_US");
  QWidget* notice = schedule.window.findChild<QWidget*>(QStringLiteral("saveNotice"));
  QVERIFY(notice != nullptr);
  QCOMPARE(QAccessible::queryAccessibleInterface(notice)->role(), QAccessible::Notification);
  QVERIFY(!notice->isVisible());
  QTemporaryDir home;
  QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
  const QString folder = home.filePath(QStringLiteral("Documents"));
  QVERIFY(schedule.window.SaveSpreadsheetTo(folder + QStringLiteral("/Payment schedule.xlsx")));
  QCOMPARE(notice->accessibleName(), QStringLiteral("Saved as “Payment schedule.xlsx” in Documents."));
  QVERIFY(notice->isVisible());
  QVERIFY(schedule.window.SaveCsvTo(folder + QStringLiteral("/loan.csv")));
  QCOMPARE(notice->accessibleName(), QStringLiteral("Saved as “loan.csv” in Documents."));
  // A failed save has its message box, and nothing more is said.
  QVERIFY(!schedule.window.SavePdfTo(folder + QStringLiteral("/loan.csv/schedule.pdf")));
  QCOMPARE(schedule.reports.size(), 1);
  QCOMPARE(notice->accessibleName(), QStringLiteral("Saved as “loan.csv” in Documents."));
}

void SchedulePlanTest::spreadsheetReadsBackAndConverts_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("amount");
  QTest::addColumn<QString>("monthly");
  // A format has two parts, for positive and for negative amounts, split by the semicolon. The
  // file stores the comma and the point as its grouping and decimal signs in any locale, so the
  // German row differs only in the currency sign and its place.
  QTest::addColumn<QString>("money_format");  // the currency's, as a spreadsheet writes it
  QTest::newRow("en_US") << "en_US"
                         << "100000"
                         << "200"
                         << "\"$\"#,##0.00;\"-$\"#,##0.00";
  QTest::newRow("de_DE") << "de_DE"
                         << "100.000"
                         << "200"
                         << "#,##0.00\"\u00A0€\";\"-\"#,##0.00\"\u00A0€\"";
}

void SchedulePlanTest::spreadsheetReadsBackAndConverts() {
  QFETCH(QString, locale);
  QFETCH(QString, amount);
  QFETCH(QString, monthly);
  QFETCH(QString, money_format);
  Schedule schedule(locale.toLatin1().constData(), amount.toLatin1().constData());
  schedule.Type(PlanField::kMonthlyAmount, monthly);
  schedule.plan().AddOneOff();
  schedule.Type(PlanField::kOneOffPayment, "2028-06");
  schedule.Type(PlanField::kOneOffAmount, "5000");
  QVERIFY(schedule.PlanCurrent());
  QTemporaryDir folder;
  const QString xlsx = folder.filePath(QStringLiteral("plan.xlsx"));
  const QString csv = folder.filePath(QStringLiteral("plan.csv"));
  QVERIFY(schedule.window.SaveSpreadsheetTo(xlsx));
  QVERIFY(schedule.window.SaveCsvTo(csv));  // the core's plain decimals, to check the cells against
  QString errors;
  const QString said = Run(QStringLiteral("/usr/bin/python3"),
                           {QStringLiteral(VELTRANE_SPREADSHEET_CHECK), xlsx, csv, money_format,
                            folder.filePath(QStringLiteral("office"))},
                           &errors);
  QVERIFY2(said.contains(QStringLiteral("spreadsheet read back")) &&
               said.contains(QStringLiteral("years sheet")) && said.contains(QStringLiteral("de_DE")) &&
               said.contains(QStringLiteral("en_US")),
           qPrintable(said + errors));
}

void SchedulePlanTest::pdfHoldsThePlanAndTheChart() {
  Schedule schedule("en_US");
  schedule.Type(PlanField::kMonthlyAmount, "200");
  QTemporaryDir folder;
  const QString pdf = folder.filePath(QStringLiteral("plan.pdf"));
  QVERIFY(schedule.window.SavePdfTo(pdf));
  const QString first_page = Run(QStringLiteral("pdftotext"), {"-layout", "-f", "1", "-l", "1", pdf, "-"});
  for (const char* pattern :
       {"Without extras\\s+With extras", "Payments\\s+360\\s+197", "Paid off\\s+12/1/2056\\s+5/1/2043",
        "Total interest\\s+\\$115,838.45\\s+\\$57,386.79", "Interest saved\\s+\\$58,451.66",
        "Time saved\\s+13 years 7 months sooner", "Extras paid\\s+\\$39,275.44",
        "Extra every month: \\$200.00, from payment 1", "Extra payments: shorten the term",
        "Interest is a twelfth of the annual rate each month"})
    QVERIFY2(
        QRegularExpression(QString::fromUtf8(pattern)).match(first_page).hasMatch(),
        qPrintable(QStringLiteral("no “%1” on the first page:\n%2").arg(pattern, first_page.left(2500))));
  // The chart is a picture on the first page.
  const QStringList images =
      Run(QStringLiteral("pdfimages"), {"-list", "-f", "1", "-l", "1", pdf}).split('\n', Qt::SkipEmptyParts);
  QVERIFY2(images.size() == 3, qPrintable(images.join('\n')));  // two lines of headings, one image
}

// At another frequency the PDF says so where it said "month": $50 with every
// payment of an accelerated loan every two weeks from 2027-01-01 (figures
// computed in exact fractions): 468 payments, paid off 11/25/2044.
void SchedulePlanTest::pdfNamesTheFrequency() {
  Schedule schedule("en_US");
  schedule.FirstPayment().SetDate({2027, 1, 1});
  schedule.window.findChild<QComboBox*>(QStringLiteral("frequency"))->setCurrentIndex(6);
  schedule.Type(PlanField::kMonthlyAmount, "50");
  QVERIFY(schedule.PlanCurrent());
  QTemporaryDir folder;
  const QString pdf = folder.filePath(QStringLiteral("plan.pdf"));
  QVERIFY(schedule.window.SavePdfTo(pdf));
  const QString first_page = Run(QStringLiteral("pdftotext"), {"-layout", "-f", "1", "-l", "1", pdf, "-"});
  for (const char* pattern :
       {"468 accelerated payments every two weeks", "Payment every two weeks\\s+\\$299.78",
        "Payments\\s+638\\s+468", "Paid off\\s+6/2/2051\\s+11/25/2044",
        "Total interest\\s+\\$91,022.67\\s+\\$63,596.03", "Interest saved vs. monthly\\s+\\$52,242.42",
        "Paid: Accelerated, 2 weeks", "Extra with every payment: \\$50.00, from payment 1",
        "Interest is a 26th of the annual rate each payment"})
    QVERIFY2(
        QRegularExpression(QString::fromUtf8(pattern)).match(first_page).hasMatch(),
        qPrintable(QStringLiteral("no “%1” on the first page:\n%2").arg(pattern, first_page.left(2500))));
  // The table's rows numbered by payment.
  const QString second_page = Run(QStringLiteral("pdftotext"), {"-layout", "-f", "2", "-l", "2", pdf, "-"});
  QVERIFY2(
      QRegularExpression(QStringLiteral("Payment\\s+Date\\s+Year\\s+Payment")).match(second_page).hasMatch(),
      qPrintable(second_page.left(1500)));
}

// A word of a PDF's text, where pdftotext -bbox puts it, in points.
struct PdfWord {
  int page;
  QRectF box;
  QString text;
};
std::vector<PdfWord> PdfWords(const QString& pdf, std::vector<QSizeF>& pages);

void SchedulePlanTest::pdfTellsItsProgressPageByPage_data() {
  QTest::addColumn<QString>("years");
  QTest::newRow("one page") << "1";
  QTest::newRow("30 years") << "30";
  QTest::newRow("1,000 years") << "1000";
}

// Each page is told once it is drawn, in order, the last as the PDF's own count.
void SchedulePlanTest::pdfTellsItsProgressPageByPage() {
  QFETCH(QString, years);
  const veltrane::Locale locale = veltrane::Locale::FromName("en_US");
  const veltrane::LoanTerms terms = veltrane::ReadLoanTerms("100000", "6", years.toStdString(), locale);
  veltrane::LoanPlan plan{{2027, 1, 1}, {}, veltrane::ExtraEffect::kShorterTerm};
  const veltrane::PlanPresentation presentation(std::make_shared<const veltrane::PlannedSchedule>(
                                                    veltrane::ComputePlannedSchedule(terms, plan, locale)),
                                                plan, locale);
  QByteArray pdf;
  QBuffer buffer(&pdf);
  QVERIFY(buffer.open(QIODevice::WriteOnly));
  std::vector<std::pair<int, int>> told;
  QVERIFY(veltrane::ui::WriteSchedulePdf(presentation, buffer, nullptr, [&told](int done, int pages) {
            told.emplace_back(done, pages);
          }).ok());
  buffer.close();
  QTemporaryDir folder;
  QFile file(folder.filePath(QStringLiteral("schedule.pdf")));
  QVERIFY(file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size());
  file.close();
  std::vector<QSizeF> pages;
  PdfWords(file.fileName(), pages);
  QVERIFY(!pages.empty());
  QCOMPARE(told.size(), pages.size());
  for (std::size_t i = 0; i < told.size(); ++i)
    QCOMPARE(told[i], std::make_pair(static_cast<int>(i) + 1, static_cast<int>(pages.size())));
}

// The PDF's pages' sizes and their words, as pdftotext -bbox gives them.
std::vector<PdfWord> PdfWords(const QString& pdf, std::vector<QSizeF>& pages) {
  const QString html = Run(QStringLiteral("pdftotext"), {"-bbox", pdf, "-"});
  const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
  const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
  std::vector<PdfWord> words;
  for (const QString& part : html.split(QStringLiteral("</page>"))) {
    const QRegularExpressionMatch size = page.match(part);
    if (!size.hasMatch()) continue;
    pages.emplace_back(size.captured(1).toDouble(), size.captured(2).toDouble());
    for (const QRegularExpressionMatch& at : word.globalMatch(part))
      words.push_back({static_cast<int>(pages.size()),
                       QRectF(QPointF(at.captured(1).toDouble(), at.captured(2).toDouble()),
                              QPointF(at.captured(3).toDouble(), at.captured(4).toDouble())),
                       at.captured(5)});
  }
  return words;
}

int Matches(const QRegularExpression& pattern, const QString& text) {
  int count = 0;
  for (QRegularExpressionMatchIterator at = pattern.globalMatch(text); at.hasNext(); at.next()) ++count;
  return count;
}

void SchedulePlanTest::pdfLaysOutManyOneOffs_data() {
  QTest::addColumn<int>("one_offs");
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("amount");
  QTest::newRow("40 one-offs: the plan runs past the first page's chart") << 40 << "en_US"
                                                                          << "100000";
  QTest::newRow("200 one-offs: the plan over pages of its own") << 200 << "en_US"
                                                                << "100000";
  // The longest money texts a summary holds.
  QTest::newRow("40 one-offs of a loan of Rp 90,000,000,000,000") << 40 << "id_ID"
                                                                  << "90000000000000";
}

// Whatever the plan's length, the PDF holds every line of the plan once,
// the chart on a page of its own room, every row of the table, and no text
// drawn over another or past the paper's edge.
void SchedulePlanTest::pdfLaysOutManyOneOffs() {
  QFETCH(int, one_offs);
  QFETCH(QString, locale);
  QFETCH(QString, amount);
  Schedule schedule(locale.toLatin1().constData(), amount.toLatin1().constData());
  for (int i = 0; i < one_offs; ++i) {
    schedule.plan().AddOneOff();
    schedule.Field(PlanField::kOneOffPayment, static_cast<std::size_t>(i)).setText(QString::number(i + 2));
    schedule.Field(PlanField::kOneOffAmount, static_cast<std::size_t>(i)).setText(QStringLiteral("100"));
  }
  QVERIFY(schedule.PlanCurrent());
  QTemporaryDir folder;
  const QString pdf = folder.filePath(QStringLiteral("plan.pdf"));
  QVERIFY(schedule.window.SavePdfTo(pdf));

  // Every plan line once.
  const QString text = Run(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
  for (int i = 0; i < one_offs; ++i) {
    const QRegularExpression plan_line(
        QStringLiteral("^\\s*One-off extra: \\D*100[.,]00\\D*, with payment %1\\s*$").arg(i + 2),
        QRegularExpression::MultilineOption);
    QVERIFY2(Matches(plan_line, text) == 1,
             qPrintable(QStringLiteral("the plan's line of payment %1 is not there once").arg(i + 2)));
  }
  for (const char* once : {"Extra payments: shorten the term", "Interest is a twelfth of the annual rate"})
    QVERIFY2(text.count(QString::fromUtf8(once)) == 1, once);
  // Every row of the table: its month and its date.
  const QRegularExpression row(QStringLiteral("^\\s*[\\d.,]+\\s+\\d+[./]\\d+[./]\\d+\\s"),
                               QRegularExpression::MultilineOption);
  QCOMPARE(Matches(row, text), schedule.Model().rowCount());

  std::vector<QSizeF> pages;
  const std::vector<PdfWord> words = PdfWords(pdf, pages);
  QVERIFY(!pages.empty());
  for (std::size_t page = 1; page <= pages.size(); ++page)
    QVERIFY2(text.contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages.size())),
             "a page without its number");
  // Nothing in the margins (18 mm left and right, 15 mm at the top, 20 mm at
  // the foot; a point of leeway for the glyphs' boxes), nothing drawn over another text.
  constexpr double kPointsAMillimetre = 72 / 25.4;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const PdfWord& a = words[i];
    const QSizeF& paper = pages[static_cast<std::size_t>(a.page - 1)];
    const QRectF inside = QRectF(QPointF(0, 0), paper)
                              .adjusted(18 * kPointsAMillimetre, 15 * kPointsAMillimetre,
                                        -18 * kPointsAMillimetre, -20 * kPointsAMillimetre)
                              .adjusted(-1, -1, 1, 1);
    QVERIFY2(inside.contains(a.box),
             qPrintable(QStringLiteral("“%1” on page %2 runs into the margin").arg(a.text).arg(a.page)));
    for (std::size_t j = i + 1; j < words.size() && words[j].page == a.page; ++j) {
      const QRectF overlap =
          a.box.adjusted(0.5, 0.5, -0.5, -0.5).intersected(words[j].box.adjusted(0.5, 0.5, -0.5, -0.5));
      QVERIFY2(
          overlap.isEmpty(),
          qPrintable(
              QStringLiteral("“%1” and “%2” overlap on page %3").arg(a.text, words[j].text).arg(a.page)));
    }
  }
  // The chart: one picture, on a page with a band free of text as high as it.
  const QStringList images =
      Run(QStringLiteral("pdfimages"), {"-list", pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
  QCOMPARE(images.size(), 1);
  const int chart_page = images.front().simplified().section(' ', 0, 0).toInt();
  QVERIFY(chart_page >= 1 && chart_page <= static_cast<int>(pages.size()));
  double widest_band = 0;
  double lowest_bottom = 0;
  std::vector<std::pair<double, double>> lines;
  for (const PdfWord& word : words)
    if (word.page == chart_page) lines.emplace_back(word.box.top(), word.box.bottom());
  std::sort(lines.begin(), lines.end());
  for (const auto& [line_top, line_bottom] : lines) {
    widest_band = std::max(widest_band, line_top - lowest_bottom);
    lowest_bottom = std::max(lowest_bottom, line_bottom);
  }
  widest_band =
      std::max(widest_band, pages[static_cast<std::size_t>(chart_page - 1)].height() - lowest_bottom);
  // The chart is 0.45 of the text's width high, the width the paper's less its margins (36 mm).
  const double chart_height = (pages.front().width() - 36 / 25.4 * 72) * 0.45;
  QVERIFY2(widest_band >= chart_height,
           qPrintable(QStringLiteral("page %1 has no room for the chart: %2 pt of %3")
                          .arg(chart_page)
                          .arg(widest_band)
                          .arg(chart_height)));
}

// Makes the QApplication that the widgets need and runs the slots. The include after it is there
// because the class with Q_OBJECT is defined in a source file, whose generated code has to be
// compiled with it.
QTEST_MAIN(SchedulePlanTest)
#include "schedule_plan_test.moc"
