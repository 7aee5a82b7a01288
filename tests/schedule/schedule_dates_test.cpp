// The schedule window's dates: the first payment typed as text and read when
// the entry is left or on Return, in each locale's short date or ISO 8601,
// refused with the core's message where it cannot be read without a guess;
// the calendar beside it; keys that type nothing changing nothing; and the
// Date column as wide as the widest date it holds, in the font and style it
// is drawn in.
#include <memory>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

#include "calc/date.h"
#include "calc/locale.h"
#include "calc/payment.h"
#include "calc/spreadsheet_format.h"
#include "schedule/date_entry.h"
#include "schedule/plan_editor.h"
#include "schedule/schedule_table_model.h"
#include "schedule/schedule_table_view.h"
#include "schedule/schedule_window.h"
#include "tests/schedule/schedule_controls.h"

using veltrane::Date;
using veltrane::Locale;
using veltrane::ui::DateEntry;
using veltrane::ui::ScheduleTableModel;
using veltrane::ui::ScheduleTableView;
using veltrane::ui::ScheduleWindow;

namespace {

// The sample loan's schedule window, shown, its first payment on 1 January 2027.
struct Schedule {
  explicit Schedule(const QString& locale_name, const char* years = "30")
      : locale(Locale::FromName(locale_name.toStdString())),
        window(
            locale, [](QWidget&, const QString&) {}, Date{2026, 12, 18}) {
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    const bool groups_with_dots = locale_name == QLatin1String("de_DE");
    window.ShowScheduleOf(
        veltrane::ReadLoanTerms(groups_with_dots ? "100.000" : "100000", "6", years, locale));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) qFatal("the schedule window was never shown");
  }
  DateEntry& entry() { return veltrane::ui::testing::FirstPaymentOf(window); }
  QLineEdit& text() { return *entry().text_field(); }
  ScheduleTableView& table() { return *window.findChild<ScheduleTableView*>(QStringLiteral("table")); }
  const ScheduleTableModel& model() { return *qobject_cast<ScheduleTableModel*>(table().model()); }
  QString FirstRowDate() { return model().data(model().index(0, 1)).toString(); }
  QString Shown(Date date) { return QString::fromStdString(veltrane::ShortDateText(date, locale)); }
  // Types `typed` over the entry's text, key by key as its characters.
  void Type(const QString& typed) {
    text().setFocus();
    text().selectAll();
    QTest::keyClick(&text(), Qt::Key_Backspace);
    for (QChar c : typed)
      QTest::sendKeyEvent(QTest::Click, &text(), Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  // The calendar shown, or null.
  QCalendarWidget* Calendar() {
    for (QCalendarWidget* calendar : window.findChildren<QCalendarWidget*>())
      if (calendar->isVisible()) return calendar;
    return nullptr;
  }
  bool Marked() { return text().findChild<QAction*>(QStringLiteral("faultMark")) != nullptr; }

  Locale locale;
  ScheduleWindow window;
};

}  // namespace

class ScheduleDatesTest : public QObject {
  Q_OBJECT

 private slots:
  void everyOutputWritesTheYearInFull_data();
  void everyOutputWritesTheYearInFull();
  void typedDateIsReadWhenLeft_data();
  void typedDateIsReadWhenLeft();
  void keysThatTypeNothingChangeNothing_data();
  void keysThatTypeNothingChangeNothing();
  void calendarFillsTheEntry();
  void dateColumnHoldsItsWidestDate_data();
  void dateColumnHoldsItsWidestDate();
};

void ScheduleDatesTest::everyOutputWritesTheYearInFull_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("payment_1000");  // 1 April 2110, a century after the first
  QTest::addColumn<QString>("paid_off");      // 1 December 2126
  QTest::addColumn<QString>("short_year");    // payment 1,000's date with two digits of its year
  QTest::newRow("en_US") << "en_US"
                         << "4/1/2110"
                         << "12/1/2126"
                         << "4/1/10";
  QTest::newRow("de_DE") << "de_DE"
                         << "1.4.2110"
                         << "1.12.2126"
                         << "01.04.10";
  QTest::newRow("ja_JP") << "ja_JP"
                         << "2110/4/1"
                         << "2126/12/1"
                         << "10/04/01";
  QTest::newRow("he_IL") << "he_IL"
                         << "1.4.2110"
                         << "1.12.2126"
                         << "1.4.10";
}

// 100000 at 6 % over 100 years from 1 January 2027: the table, the summary,
// the PDF, the command line's --schedule and the spreadsheet all write each
// date with its year in full, in the locale's order.
void ScheduleDatesTest::everyOutputWritesTheYearInFull() {
  QFETCH(QString, locale);
  QFETCH(QString, payment_1000);
  QFETCH(QString, paid_off);
  QFETCH(QString, short_year);
  Schedule schedule(locale, "100");
  const ScheduleTableModel& model = schedule.model();
  QCOMPARE(model.rowCount(), 1200);
  QCOMPARE(model.data(model.index(999, 1)).toString(), payment_1000);
  QCOMPARE(model.data(model.index(1199, 1)).toString(), paid_off);
  QStringList summary;
  for (const QLabel* label :
       schedule.window.findChild<QWidget*>(QStringLiteral("summary"))->findChildren<QLabel*>())
    summary.append(label->text());
  QVERIFY2(summary.contains(paid_off) && summary.contains(schedule.Shown({2027, 1, 1})),
           qPrintable(summary.join(QLatin1Char('|'))));

  QTemporaryDir folder;
  const auto run = [](const QString& program, const QStringList& arguments, const QString& language) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LC_ALL"));
    environment.insert(QStringLiteral("LANG"), language + QStringLiteral(".UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(180000)) return QStringLiteral("(did not finish)");
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
  };
  // A line of the text that holds `date` as a word of its own, and none that holds `shorter`.
  const auto holds = [](const QString& text, const QString& date, const QString& shorter) {
    const QRegularExpression word(QStringLiteral("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(date)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpression short_word(
        QStringLiteral("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(shorter)),
        QRegularExpression::MultilineOption);
    return word.match(text).hasMatch() && !short_word.match(text).hasMatch();
  };
  const QString pdf = folder.filePath(QStringLiteral("dates.pdf"));
  QVERIFY(schedule.window.SavePdfTo(pdf));
  const QString pdf_text =
      run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, locale);
  QVERIFY2(holds(pdf_text, payment_1000, short_year) && holds(pdf_text, paid_off, short_year),
           qPrintable(pdf_text.left(3000)));

  const QString terminal = run(
      QStringLiteral(VELTRANE_PROGRAM),
      {"--amount", "100000", "--rate", "6", "--years", "100", "--first-payment", "2027-01-01", "--schedule"},
      locale);
  QVERIFY2(holds(terminal, payment_1000, short_year) && holds(terminal, paid_off, short_year),
           qPrintable(terminal.left(3000)));

  const QString xlsx = folder.filePath(QStringLiteral("dates.xlsx"));
  QVERIFY(schedule.window.SaveSpreadsheetTo(xlsx));
  const QString widest = QString::fromStdString(veltrane::WidestDateText(schedule.locale));
  const QString said = run(QStringLiteral("/usr/bin/python3"),
                           {QStringLiteral(VELTRANE_SPREADSHEET_CHECK), QStringLiteral("--dates"), xlsx,
                            widest, QStringLiteral("1=") + schedule.Shown({2027, 1, 1}),
                            QStringLiteral("1000=") + payment_1000, QStringLiteral("1200=") + paid_off},
                           locale);
  QVERIFY2(said.contains(QStringLiteral("shown as the program writes them")), qPrintable(said));
}

void ScheduleDatesTest::typedDateIsReadWhenLeft_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("by_tab");   // left with Tab; else Return
  QTest::addColumn<QString>("read");  // the first payment as the table then shows it; empty: refused
  QTest::addColumn<QString>("says");  // a part of the core's message where refused
  const QString kRefused;
  const auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
  row("en_US short date") << "en_US"
                          << "3/15/2027" << false << "3/15/2027"
                          << "";
  row("en_US ISO 8601, left") << "en_US"
                              << "2027-03-15" << true << "3/15/2027"
                              << "";
  row("en_US two-digit year") << "en_US"
                              << "3/15/27" << false << kRefused << "does not write the year in full";
  row("en_US no such day") << "en_US"
                           << "2/30/2027" << true << kRefused << "is no day of the calendar";
  row("en_US day first") << "en_US"
                         << "15/3/2027" << false << kRefused << "is no day of the calendar";
  row("en_US two readings") << "en_US"
                            << "03-04-2027" << false << kRefused << "could be more than one date";
  row("en_US words") << "en_US"
                     << "next March" << true << kRefused << "is not a date as this locale writes one";
  row("de_DE short date") << "de_DE"
                          << "15.03.2027" << false << "15.3.2027"
                          << "";
  row("de_DE two-digit year") << "de_DE"
                              << "15.3.27" << true << kRefused << "does not write the year in full";
  row("de_DE two readings") << "de_DE"
                            << "03/04/2027" << false << kRefused << "could be more than one date";
  row("ja_JP short date") << "ja_JP"
                          << "2027/3/15" << true << "2027/3/15"
                          << "";
  row("ja_JP two-digit year") << "ja_JP"
                              << "27/3/15" << false << kRefused << "does not write the year in full";
  row("he_IL short date") << "he_IL"
                          << "15.3.2027" << false << "15.3.2027"
                          << "";
  row("he_IL two-digit year") << "he_IL"
                              << "15.3.27" << false << kRefused << "does not write the year in full";
  row("he_IL no such day") << "he_IL"
                           << "31.4.2027" << true << kRefused << "is no day of the calendar";
}

void ScheduleDatesTest::typedDateIsReadWhenLeft() {
  QFETCH(QString, locale);
  QFETCH(QString, typed);
  QFETCH(bool, by_tab);
  QFETCH(QString, read);
  QFETCH(QString, says);
  Schedule schedule(locale);
  const QString before = schedule.Shown({2027, 1, 1});
  QCOMPARE(schedule.FirstRowDate(), before);
  schedule.Type(typed);
  // Nothing is read while typing: "3/1" on the way to "3/15/2027" is no date.
  QCOMPARE(schedule.FirstRowDate(), before);
  QVERIFY(!schedule.Marked());
  QTest::keyClick(&schedule.text(), by_tab ? Qt::Key_Tab : Qt::Key_Return);
  if (by_tab) QVERIFY(!schedule.text().hasFocus());
  // What was typed stays as it was typed, read or not.
  QCOMPARE(schedule.text().text(), typed);
  auto* message = schedule.window.findChild<QLabel*>(QStringLiteral("planMessage"));
  if (!read.isEmpty()) {
    QCOMPARE(schedule.FirstRowDate(), read);
    QVERIFY(veltrane::ui::testing::PlanShownCurrent(schedule.window));
    QVERIFY(!schedule.Marked());
    QVERIFY(schedule.text().accessibleDescription().isEmpty());
    QVERIFY(!message->isVisible());
    return;
  }
  // Refused as the other plan fields are: marked, the core's message on the
  // field and under the plan, the last schedule that could be read kept.
  QVERIFY(schedule.Marked());
  QVERIFY2(schedule.text().accessibleDescription().contains(says),
           qPrintable(schedule.text().accessibleDescription()));
  QVERIFY(schedule.text().accessibleDescription().contains(QStringLiteral("2027-03-15")));
  QVERIFY(message->isVisible());
  QVERIFY2(message->text().contains(says), qPrintable(message->text()));
  QCOMPARE(schedule.FirstRowDate(), before);
  QVERIFY(!veltrane::ui::testing::PlanShownCurrent(schedule.window));
  // A field at fault beside it keeps its own mark.
  QLineEdit* monthly =
      veltrane::ui::testing::PlanOf(schedule.window).Field(veltrane::PlanField::kMonthlyAmount);
  monthly->setText(QStringLiteral("-5"));
  QVERIFY(schedule.Marked());
  QVERIFY(monthly->findChild<QAction*>(QStringLiteral("faultMark")) != nullptr);
  monthly->clear();
  // Mended and left again, it is read and the mark goes.
  schedule.Type(QStringLiteral("2027-03-15"));
  QTest::keyClick(&schedule.text(), Qt::Key_Return);
  QCOMPARE(schedule.FirstRowDate(), schedule.Shown({2027, 3, 15}));
  QVERIFY(!schedule.Marked());
  QVERIFY(veltrane::ui::testing::PlanShownCurrent(schedule.window));
}

void ScheduleDatesTest::keysThatTypeNothingChangeNothing_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  // The keys a date's section editor steps by, and the keypad's forms of
  // them that a screen reader's review keys send (KP_8, KP_2, KP_9 and KP_3
  // with Num Lock off), each as Qt hands a key back to the focused widget
  // when the screen reader's reply did not come in time: posted anew.
  QTest::newRow("Up") << int(Qt::Key_Up) << int(Qt::NoModifier);
  QTest::newRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier);
  QTest::newRow("Page Up") << int(Qt::Key_PageUp) << int(Qt::NoModifier);
  QTest::newRow("Page Down") << int(Qt::Key_PageDown) << int(Qt::NoModifier);
  QTest::newRow("keypad Up") << int(Qt::Key_Up) << int(Qt::KeypadModifier);
  QTest::newRow("keypad Down") << int(Qt::Key_Down) << int(Qt::KeypadModifier);
  QTest::newRow("keypad Page Up") << int(Qt::Key_PageUp) << int(Qt::KeypadModifier);
  QTest::newRow("keypad Page Down") << int(Qt::Key_PageDown) << int(Qt::KeypadModifier);
  QTest::newRow("keypad Begin") << int(Qt::Key_Clear) << int(Qt::KeypadModifier);
  QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
  QTest::newRow("Ctrl+Up") << int(Qt::Key_Up) << int(Qt::ControlModifier);
}

void ScheduleDatesTest::keysThatTypeNothingChangeNothing() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  Schedule schedule(QStringLiteral("en_US"));
  schedule.text().setFocus();
  QTRY_VERIFY(schedule.text().hasFocus());
  QSignalSpy edited(&veltrane::ui::testing::PlanOf(schedule.window), &veltrane::ui::PlanEditor::Edited);
  for (int i = 0; i < 3; ++i) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
      QCoreApplication::postEvent(&schedule.text(),
                                  new QKeyEvent(type, key, Qt::KeyboardModifiers(modifiers)));
  }
  // And the wheel, which steps a section editor too.
  const QPointF middle = QRectF(schedule.text().rect()).center();
  QWheelEvent wheel(middle, schedule.text().mapToGlobal(middle), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&schedule.text(), &wheel);
  QCoreApplication::processEvents();
  schedule.entry().ReadText();
  QCOMPARE(schedule.text().text(), QStringLiteral("1/1/2027"));
  QVERIFY(schedule.entry().date() == (Date{2027, 1, 1}));
  QCOMPARE(edited.count(), 0);
  QCOMPARE(schedule.FirstRowDate(), QStringLiteral("1/1/2027"));
  // No calendar opened on the way.
  QVERIFY(schedule.Calendar() == nullptr);
}

void ScheduleDatesTest::calendarFillsTheEntry() {
  Schedule schedule(QStringLiteral("de_DE"));
  QToolButton* button = schedule.entry().calendar_button();
  QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name),
           QStringLiteral("Choose the first payment date on a calendar"));
  QCOMPARE(QAccessible::queryAccessibleInterface(&schedule.text())->text(QAccessible::Name),
           QStringLiteral("First payment date"));
  // Opened from the keyboard, on the date last read.
  button->setFocus();
  QTest::keyClick(button, Qt::Key_Space);
  QCalendarWidget* calendar = nullptr;
  QTRY_VERIFY((calendar = schedule.Calendar()) != nullptr);
  QCOMPARE(calendar->selectedDate(), QDate(2027, 1, 1));
  // Moving about the month chooses nothing; Return chooses the day.
  QWidget* days = QApplication::focusWidget();
  QVERIFY(days != nullptr && calendar->isAncestorOf(days));
  QTest::keyClick(days, Qt::Key_Down);
  QTest::keyClick(days, Qt::Key_Right);
  QCOMPARE(schedule.text().text(), QStringLiteral("1.1.2027"));
  QTest::keyClick(days, Qt::Key_Return);
  QTRY_VERIFY(schedule.Calendar() == nullptr);
  QCOMPARE(schedule.text().text(), QStringLiteral("9.1.2027"));
  QCOMPARE(schedule.FirstRowDate(), QStringLiteral("9.1.2027"));
  QCOMPARE(QApplication::focusWidget(), &schedule.text());
  // Escape leaves the entry as it was.
  button->setFocus();
  QTest::keyClick(button, Qt::Key_Space);
  QTRY_VERIFY((calendar = schedule.Calendar()) != nullptr);
  QCOMPARE(calendar->selectedDate(), QDate(2027, 1, 9));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QTRY_VERIFY(schedule.Calendar() == nullptr);
  QCOMPARE(schedule.text().text(), QStringLiteral("9.1.2027"));
}

void ScheduleDatesTest::dateColumnHoldsItsWidestDate_data() {
  QTest::addColumn<QString>("style");
  QTest::addColumn<int>("points");
  QTest::addColumn<QString>("locale");
  for (const char* style : {"Fusion", "Windows"})
    for (int points : {9, 14})
      // ar_EG writes Arabic-Indic digits between direction marks; ar_SA
      // counts in the Hijri calendar, whose days drift against the payments' months.
      for (const char* locale : {"en_US", "he_IL", "de_DE", "ar_EG", "ar_SA"})
        QTest::addRow("%s %d pt %s", style, points, locale) << style << points << locale;
}

void ScheduleDatesTest::dateColumnHoldsItsWidestDate() {
  QFETCH(QString, style);
  QFETCH(int, points);
  QFETCH(QString, locale);
  // Made before the window, so that it outlives the table drawn with it.
  std::unique_ptr<QStyle> drawn_by(QStyleFactory::create(style));
  QVERIFY(drawn_by != nullptr);
  Schedule schedule(locale);
  // From February: the last payment, 1 January 2057, is shorter than December 2056's.
  schedule.entry().SetDate({2027, 2, 1});
  ScheduleTableView& table = schedule.table();
  table.setStyle(drawn_by.get());
  QFont font = table.font();
  font.setPointSize(points);
  table.setFont(font);
  const QFontMetrics metrics = table.fontMetrics();
  // The delegate's margin either side of the text.
  const int margins = 2 * (drawn_by->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1);
  const ScheduleTableModel& model = schedule.model();
  int widest = 0;
  for (int row = 0; row < model.rowCount(); ++row)
    widest = std::max(widest, metrics.horizontalAdvance(model.CellText(row, 1)));
  QVERIFY2(table.horizontalHeader()->sectionSize(1) >= widest + margins,
           qPrintable(QStringLiteral("%1 px for dates %2 px wide")
                          .arg(table.horizontalHeader()->sectionSize(1))
                          .arg(widest)));
}

QTEST_MAIN(ScheduleDatesTest)
#include "schedule_dates_test.moc"
