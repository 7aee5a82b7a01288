// The comparison of offers and its wiring to the main window: how it opens,
// up to three offers side by side, an edit computing that offer again, a bad
// entry marked where it is while the others stay, the verdict and break-even
// sentences, the chart, and what the keyboard and a screen reader meet.
//
// Most offers are loans of 12,000 at 0 % over 3 years with fees, whose costs
// are worked out by hand: without interest the cumulative cost is 12,000 plus
// the fees paid so far. A: 600 upfront (12,600 throughout); B: 25 a month
// (12,000 + 25 a month); C: 300 upfront and 10 a month (12,300 + 10 a month).
#include <tuple>
#include <vector>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QScatterSeries>
#include <QTimer>
#include <QValueAxis>
#include <QtTest>

#include "accessibility/screen_reader_announcer.h"
#include "calc/currency.h"
#include "calc/locale.h"
#include "calc/offer_comparison.h"
#include "schedule/offer_column.h"
#include "schedule/offer_comparison_window.h"
#include "schedule/rate_entry.h"
#include "tests/calc/rate_by_bisection.h"
#include "tests/schedule/schedule_fixture.h"
#include "tests/window/form_controls.h"
#include "window/main_window.h"
#include "window/payment_label.h"

using veltrane::Currency;
using veltrane::Locale;
using veltrane::ui::Form1;
using veltrane::ui::OfferColumn;
using veltrane::ui::OfferComparisonWindow;
using veltrane::ui::OfferEntry;
using veltrane::ui::RateEntry;
using veltrane::ui::ScreenReaderAnnouncer;
using veltrane::ui::testing::RecordingReporter;
using veltrane::ui::testing::ShowActive;

namespace {

QString I(const QString& figure) { return QChar(0x2068) + figure + QChar(0x2069); }

// The main window in en_US with the loan of the opening comment computed,
// or the one given.
struct Window : veltrane::ui::testing::Window {
  explicit Window(const QString& amount_text = QStringLiteral("12000"),
                  const QString& rate_text = QStringLiteral("0"),
                  const QString& years_text = QStringLiteral("3"))
      : veltrane::ui::testing::Window("en_US", amount_text, rate_text, years_text) {}
};

// The column of the offer at `place`, by its name ("Offer B").
OfferColumn& Column(QWidget& window, std::size_t place) {
  auto* column = window.findChild<OfferColumn*>(QString::fromStdString(veltrane::OfferName(place)));
  if (column == nullptr) qFatal("the comparison has no offer %zu", place);
  return *column;
}

std::size_t Offers(QWidget& window) {
  return static_cast<std::size_t>(window.findChildren<OfferColumn*>().size());
}

// What is wrong with the entries of the offer at `place`, as shown under the
// columns ("Offer B: The annual rate …"); empty where nothing is.
QString MessageOf(QWidget& window, std::size_t place) {
  const auto* message = window.findChild<QLabel*>(QString::fromStdString(veltrane::OfferName(place)) +
                                                  QStringLiteral(" message"));
  if (message == nullptr) qFatal("the comparison has no message for offer %zu", place);
  return message->isHidden() ? QString() : message->text();
}

QChart& ChartOf(QWidget& window) {
  auto* view = window.findChild<QChartView*>(QStringLiteral("chart"));
  if (view == nullptr || view->chart() == nullptr) qFatal("the comparison has no chart");
  return *view->chart();
}

// The chart's series named `name` ("Offer B", "Break-even").
template <typename Series>
const Series* ChartSeries(QWidget& window, const QString& name) {
  for (QAbstractSeries* series : ChartOf(window).series())
    if (series->name() == name) return qobject_cast<const Series*>(series);
  return nullptr;
}

// The chart's line of the offer at `place`.
const QLineSeries& ChartLine(QWidget& window, std::size_t place) {
  const auto* line = ChartSeries<QLineSeries>(window, QString::fromStdString(veltrane::OfferName(place)));
  if (line == nullptr) qFatal("the chart has no line of offer %zu", place);
  return *line;
}

// The chart's points where two offers' costs cross.
const QScatterSeries& Crossings(QWidget& window) {
  const auto* points = ChartSeries<QScatterSeries>(window, QStringLiteral("Break-even"));
  if (points == nullptr) qFatal("the chart has no break-even points");
  return *points;
}

// The chart's vertical line at the time the loan is kept: its one line that
// is no offer's.
const QLineSeries& KeptLine(QWidget& window) {
  for (QAbstractSeries* series : ChartOf(window).series()) {
    auto* line = qobject_cast<const QLineSeries*>(series);
    if (line != nullptr && !line->name().startsWith(QStringLiteral("Offer "))) return *line;
  }
  qFatal("the chart has no line of the time kept");
}

void Type(OfferComparisonWindow& window, std::size_t place, OfferEntry entry, const QString& text) {
  Column(window, place).entry(entry)->setText(text);
}

// The three offers of the opening comment, B and C added with Add Offer.
void MakeThreeOffers(OfferComparisonWindow& window) {
  Type(window, 0, OfferEntry::kUpfrontFee, QStringLiteral("600"));
  window.AddOffer();
  Type(window, 1, OfferEntry::kUpfrontFee, QString());
  Type(window, 1, OfferEntry::kMonthlyFee, QStringLiteral("25"));
  window.AddOffer();
  Type(window, 2, OfferEntry::kUpfrontFee, QStringLiteral("300"));
  Type(window, 2, OfferEntry::kMonthlyFee, QStringLiteral("10"));
}

// A label of the window by its accessible name ("Offer A costs the least")
// or, for a figure, its object name ("Offer B total paid").
QLabel* Labelled(QWidget& window, const QString& name) {
  for (QLabel* label : window.findChildren<QLabel*>())
    if (label->accessibleName() == name || label->objectName() == name) return label;
  return nullptr;
}

QString Figure(QWidget& window, const QString& name) {
  QLabel* label = Labelled(window, name);
  return label == nullptr ? QStringLiteral("(no %1)").arg(name) : label->text();
}

QString Said(QWidget& window, const char* name) {
  return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

// Chooses `entry` in the next menu that pops up, noting what the menu lists.
void ChooseInNextMenu(const QString& entry, QStringList* seen) {
  QTimer::singleShot(0, [entry, seen] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
      seen->append(action->text() + QLatin1Char('|') +
                   action->shortcut().toString(QKeySequence::PortableText));
      if (action->text() == entry) chosen = action;
    }
    menu->close();
    if (chosen != nullptr) chosen->trigger();
  });
}

// How many times a widget was shown: the announcer's notice is shown again
// for each message, which is what a screen reader speaks.
class ShowCounter final : public QObject {
 public:
  explicit ShowCounter(QWidget* watched) { watched->installEventFilter(this); }
  int shows = 0;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Show) ++shows;
    return false;
  }
};

}  // namespace

class OfferComparisonWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void commandWaitsForAPayment();
  void opensFromShortcutAndMenus_data();
  void opensFromShortcutAndMenus();
  void keepsWhatIsTypedUntilClosed();
  void upToThreeOffers();
  void anEditComputesThatOfferAgain();
  void badEntryIsMarkedAndTheOthersStay_data();
  void badEntryIsMarkedAndTheOthersStay();
  void rateEntriesShowTheirReading_data();
  void rateEntriesShowTheirReading();
  void verdictAndBreakEvenSentences();
  void verdictIsAnnouncedWhenItChanges();
  void eachOfferHasItsFrequency();
  void keepingTheLoanAWhileDecidesTheCheapest();
  void chartShowsEachOfferAndTheCrossings();
  void keyboardAndScreenReader();
};

void OfferComparisonWindowTest::commandWaitsForAPayment() {
  RecordingReporter reporter;
  Form1 form(Locale::FromName("en_US"), reporter);
  ShowActive(form);
  auto* command = form.findChild<QAction*>(QStringLiteral("actionCompareOffers"));
  QVERIFY(command != nullptr);
  QVERIFY(!command->isEnabled());
  QTest::keyClick(&form, Qt::Key_K, Qt::ControlModifier);
  QVERIFY(form.findChild<OfferComparisonWindow*>() == nullptr);

  // With a payment, the result's tooltip names both commands' keys.
  Window window;
  QVERIFY(window.compare_command->isEnabled());
  const QString tip = veltrane::ui::testing::TooltipShownOver(window.payment);
  QVERIFY2(tip.contains(QStringLiteral("Payment Schedule: Ctrl+D")), qPrintable(tip));
  QVERIFY2(tip.contains(QStringLiteral("Compare Offers: Ctrl+K")), qPrintable(tip));
}

void OfferComparisonWindowTest::opensFromShortcutAndMenus_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("Ctrl+K in the amount") << "shortcut";
  QTest::newRow("the window's menu") << "window menu";
  QTest::newRow("the result's menu") << "result menu";
}

void OfferComparisonWindowTest::opensFromShortcutAndMenus() {
  QFETCH(QString, how);
  Window window(QStringLiteral("100000"), QStringLiteral("6"), QStringLiteral("30"));
  if (how == "shortcut") {
    window.amount->setFocus();
    QTest::keyClick(window.amount, Qt::Key_K, Qt::ControlModifier);
  } else {
    QWidget* target = how == "window menu" ? static_cast<QWidget*>(&window.form) : window.payment;
    QStringList seen;
    ChooseInNextMenu(QStringLiteral("Compare &Offers…"), &seen);
    const QPoint at(target->width() - 2, target->height() - 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    QVERIFY2(seen.contains(QStringLiteral("Compare &Offers…|Ctrl+K")), qPrintable(seen.join(", ")));
    QVERIFY2(seen.contains(QStringLiteral("Payment &Schedule…|Ctrl+D")), qPrintable(seen.join(", ")));
  }
  OfferComparisonWindow* comparison = window.Comparison();
  QVERIFY(comparison != nullptr);
  QCOMPARE(comparison->windowTitle(), QStringLiteral("Compare Offers – Veltrane"));
  QVERIFY(!comparison->isModal());
  // One offer, the loan just computed, as it was typed and with no fees.
  QCOMPARE(Offers(*comparison), std::size_t{1});
  const veltrane::ui::OfferEntryTexts typed = Column(*comparison, 0).entries();
  QCOMPARE(QStringList(typed.begin(), typed.end()), (QStringList{"100000", "6", "30", "", ""}));
  QCOMPARE(Figure(*comparison, "Offer A monthly payment"), window.payment->payment());
  QCOMPARE(Figure(*comparison, "Offer A payments"), QStringLiteral("360"));
  QCOMPARE(Figure(*comparison, "Offer A APR"), QStringLiteral("6.000%"));
  QCOMPARE(Figure(*comparison, "Offer A APRC"), QStringLiteral("6.168%"));  // 1.005^12 − 1
  QCOMPARE(Said(*comparison, "verdict"), QStringLiteral("Add an offer to compare it with offer A."));
}

void OfferComparisonWindowTest::keepsWhatIsTypedUntilClosed() {
  Window window;
  QPointer<OfferComparisonWindow> comparison = window.OpenComparison();
  QVERIFY(comparison != nullptr);
  Type(*comparison, 0, OfferEntry::kUpfrontFee, QStringLiteral("600"));
  // A payment computed in the main window leaves the comparison as it is,
  // and asking again raises the one window.
  window.Compute(QStringLiteral("50000"), QStringLiteral("5"), QStringLiteral("15"));
  QCOMPARE(window.OpenComparison(), comparison.data());
  QCOMPARE(window.form.findChildren<OfferComparisonWindow*>().size(), 1);
  QCOMPARE(Column(*comparison, 0).entry(OfferEntry::kAmount)->text(), QStringLiteral("12000"));
  QCOMPARE(Column(*comparison, 0).entry(OfferEntry::kUpfrontFee)->text(), QStringLiteral("600"));
  // Closed, it goes; opened again, it starts from the payment last computed.
  comparison->close();
  QTRY_VERIFY(comparison == nullptr);
  comparison = window.OpenComparison();
  QVERIFY(comparison != nullptr);
  QCOMPARE(Column(*comparison, 0).entry(OfferEntry::kAmount)->text(), QStringLiteral("50000"));
  QVERIFY(window.reporter.messages.empty());
}

void OfferComparisonWindowTest::upToThreeOffers() {
  Window window;
  OfferComparisonWindow* comparison = window.OpenComparison();
  QVERIFY(comparison != nullptr);
  auto* add = comparison->findChild<QPushButton*>(QStringLiteral("addOffer"));
  QVERIFY(Column(*comparison, 0).remove_button()->isHidden());  // the only offer stays
  // Add Offer fills the new offer from the first and gives it the focus.
  Type(*comparison, 0, OfferEntry::kRate, QStringLiteral("2"));
  QTest::mouseClick(add, Qt::LeftButton);
  QTest::mouseClick(add, Qt::LeftButton);
  QCOMPARE(Offers(*comparison), std::size_t{3});
  QVERIFY(!add->isEnabled());
  comparison->AddOffer();
  QCOMPARE(Offers(*comparison), std::size_t{3});
  QCOMPARE(QApplication::focusWidget(), Column(*comparison, 2).entry(OfferEntry::kAmount));
  QCOMPARE(Column(*comparison, 2).entry(OfferEntry::kRate)->text(), QStringLiteral("2"));
  QCOMPARE(Figure(*comparison, "Offer C total paid"), Figure(*comparison, "Offer A total paid"));

  // Removing B: C becomes B, with its entries, figures and names.
  Type(*comparison, 2, OfferEntry::kYears, QStringLiteral("2"));
  const QString c_total = Figure(*comparison, "Offer C total paid");
  QTest::mouseClick(Column(*comparison, 1).remove_button(), Qt::LeftButton);
  QTRY_COMPARE(Offers(*comparison), std::size_t{2});
  QVERIFY(add->isEnabled());
  QCOMPARE(Column(*comparison, 1).entry(OfferEntry::kYears)->text(), QStringLiteral("2"));
  QCOMPARE(Column(*comparison, 1).entry(OfferEntry::kYears)->accessibleName(),
           QStringLiteral("Offer B number of years"));
  QCOMPARE(Figure(*comparison, "Offer B total paid"), c_total);
  QVERIFY(Labelled(*comparison, "Offer C total paid") == nullptr);
  QCOMPARE(Column(*comparison, 1).remove_button()->accessibleName(), QStringLiteral("Remove offer B"));
  QCOMPARE(QApplication::focusWidget(), Column(*comparison, 1).entry(OfferEntry::kAmount));
  QCOMPARE(ChartLine(*comparison, 1).count(), 25);  // months 0 to 24 of the 2 years
  QVERIFY(!ChartLine(*comparison, 2).isVisible());
  comparison->RemoveOffer(0);
  QVERIFY(Column(*comparison, 0).remove_button()->isHidden());
  QCOMPARE(Said(*comparison, "verdict"), QStringLiteral("Add an offer to compare it with offer A."));
}

void OfferComparisonWindowTest::anEditComputesThatOfferAgain() {
  Window window;
  OfferComparisonWindow* comparison = window.OpenComparison();
  QVERIFY(comparison != nullptr);
  comparison->AddOffer();
  QSignalSpy a_computed(&Column(*comparison, 0), &OfferColumn::Computed);
  QSignalSpy b_computed(&Column(*comparison, 1), &OfferColumn::Computed);
  QCOMPARE(Figure(*comparison, "Offer B APR"), QStringLiteral("0.000%"));

  // Typed key by key, each keystroke computes B again; A is left as it was.
  QLineEdit* fee = Column(*comparison, 1).entry(OfferEntry::kUpfrontFee);
  fee->setFocus();
  QTest::keyClicks(fee, QStringLiteral("600"));
  QCOMPARE(b_computed.count(), 3);
  QCOMPARE(a_computed.count(), 0);
  QCOMPARE(Figure(*comparison, "Offer B total paid"), QStringLiteral("$12,600.00"));
  QCOMPARE(Figure(*comparison, "Offer B cost over the whole term"), QStringLiteral("$600.00"));
  QCOMPARE(Figure(*comparison, "Offer B cost over 5 years"), QStringLiteral("$600.00"));
  QCOMPARE(Figure(*comparison, "Offer A total paid"), QStringLiteral("$12,000.00"));
  // 11,400 financed against 35 payments of 333.33 and a last of 333.45.
  std::vector<Currency> payments(35, Currency::FromCount(3333300));
  payments.push_back(Currency::FromCount(3334500));
  const long double monthly = veltrane::testing::RateByBisection(Currency::FromCount(114000000), payments);
  QCOMPARE(Figure(*comparison, "Offer B APR"),
           QString::number(static_cast<double>(12 * monthly * 100), 'f', 3) + QLatin1Char('%'));
  // A monthly fee is part of what is paid each month.
  Type(*comparison, 1, OfferEntry::kMonthlyFee, QStringLiteral("25"));
  QCOMPARE(Figure(*comparison, "Offer B monthly payment"), QStringLiteral("$358.33"));
  QCOMPARE(Figure(*comparison, "Offer B total paid"), QStringLiteral("$13,500.00"));
}

void OfferComparisonWindowTest::badEntryIsMarkedAndTheOthersStay_data() {
  QTest::addColumn<int>("entry");
  QTest::addColumn<QString>("text");
  // The main window's entry that reads the same text with the same message,
  // or, for the fees, which the main window has not, what the message names.
  QTest::addColumn<QString>("main_entry");
  QTest::addColumn<QString>("named");
  QTest::addColumn<QString>("good");  // what B's entry held before
  QTest::newRow("a rate that is not a number") << int(OfferEntry::kRate) << "abc"
                                               << "txtRate"
                                               << ""
                                               << "0";
  QTest::newRow("an amount grouped wrongly") << int(OfferEntry::kAmount) << "12,00"
                                             << "txtAmount"
                                             << ""
                                             << "12000";
  QTest::newRow("no years") << int(OfferEntry::kYears) << ""
                            << "txtYears"
                            << ""
                            << "3";
  QTest::newRow("an upfront fee below zero") << int(OfferEntry::kUpfrontFee) << "-5"
                                             << ""
                                             << "upfront fee"
                                             << "";
  QTest::newRow("a monthly fee that is not money") << int(OfferEntry::kMonthlyFee) << "10 €"
                                                   << ""
                                                   << "monthly fee"
                                                   << "25";
  QTest::newRow("an upfront fee that takes the whole loan") << int(OfferEntry::kUpfrontFee) << "12000"
                                                            << ""
                                                            << "upfront fee"
                                                            << "";
}

void OfferComparisonWindowTest::badEntryIsMarkedAndTheOthersStay() {
  QFETCH(int, entry);
  QFETCH(QString, text);
  QFETCH(QString, main_entry);
  QFETCH(QString, named);
  QFETCH(QString, good);
  Window window;
  OfferComparisonWindow* comparison = window.OpenComparison();
  QVERIFY(comparison != nullptr);
  MakeThreeOffers(*comparison);
  const QString verdict = Said(*comparison, "verdict");
  const QString b_total = Figure(*comparison, "Offer B total paid");
  const QString c_total = Figure(*comparison, "Offer C total paid");

  QLineEdit* bad = Column(*comparison, 1).entry(static_cast<OfferEntry>(entry));
  bad->setText(text);
  const QString message = MessageOf(*comparison, 1);
  QVERIFY(!message.isEmpty());
  if (!main_entry.isEmpty()) {
    // The main window's message for the same text.
    window.form.findChild<QLineEdit*>(main_entry)->setText(text);
    window.Click();
    QCOMPARE(window.reporter.messages.size(), std::size_t{1});
    QVERIFY2(message.startsWith(QStringLiteral("Offer B: ") + window.reporter.messages.front()),
             qPrintable(message));
    window.reporter.messages.clear();
  } else {
    QVERIFY2(message.contains(named), qPrintable(message));
  }
  // Marked where it is, with no message box.
  QVERIFY(window.reporter.messages.empty());
  QVERIFY(QApplication::activeModalWidget() == nullptr);
  QVERIFY(!bad->accessibleDescription().isEmpty());
  QVERIFY2(message.startsWith(QStringLiteral("Offer B: ") + bad->accessibleDescription()),
           qPrintable(bad->accessibleDescription()));
  QCOMPARE(bad->toolTip(), bad->accessibleDescription());
  QVERIFY2(bad->styleSheet().contains(QStringLiteral("border")), qPrintable(bad->styleSheet()));
  QVERIFY2(message.endsWith(QStringLiteral("Its figures above are for its previous entries.")),
           qPrintable(message));
  // B's last figures stay, marked as not current; A's and C's are as they were.
  QVERIFY(!Column(*comparison, 1).current());
  QCOMPARE(Figure(*comparison, "Offer B total paid"), b_total);
  // Read as not current in its name, which screen readers speak, not only in its look.
  const auto spoken = [&comparison](const char* name) {
    return QAccessible::queryAccessibleInterface(Labelled(*comparison, QString::fromUtf8(name)))
        ->text(QAccessible::Name);
  };
  QCOMPARE(spoken("Offer B total paid"),
           QStringLiteral("Offer B, %1, computed for its previous entries").arg(b_total));
  QCOMPARE(Labelled(*comparison, "Offer B total paid")->accessibleDescription(), QStringLiteral("Offer B"));
  QCOMPARE(Figure(*comparison, "Offer C total paid"), c_total);
  QCOMPARE(spoken("Offer C total paid"), QStringLiteral("Offer C, %1").arg(c_total));
  for (std::size_t place : {0u, 2u}) {
    QVERIFY(Column(*comparison, place).current());
    QVERIFY(MessageOf(*comparison, place).isEmpty());
  }
  QCOMPARE(Said(*comparison, "verdict"),
           verdict + QStringLiteral(" Offer B is compared as last computed: its entries now have an error."));
  // The entry put right, every mark goes; the rate's entry tells its reading.
  bad->setText(good);
  QVERIFY(Column(*comparison, 1).current());
  QVERIFY(MessageOf(*comparison, 1).isEmpty());
  QCOMPARE(bad->accessibleDescription(), static_cast<OfferEntry>(entry) == OfferEntry::kRate
                                             ? QStringLiteral("Read as 0% a year.")
                                             : QString());
  QVERIFY(bad->styleSheet().isEmpty());
  QCOMPARE(Said(*comparison, "verdict"), verdict);
  QCOMPARE(spoken("Offer B total paid"),
           QStringLiteral("Offer B, %1").arg(Figure(*comparison, "Offer B total paid")));
}

void OfferComparisonWindowTest::rateEntriesShowTheirReading_data() {
  QTest::addColumn<QString>("amount");
  QTest::addColumn<QString>("rate");
  QTest::addColumn<QString>("reading");  // empty: none, the rate's message instead
  QTest::newRow("0.9 is 90 %") << "12000"
                               << "0.9"
                               << "= 90%";
  QTest::newRow("1.2 is 1.2 %") << "12000"
                                << "1.2"
                                << "= 1.2%";
  QTest::newRow("1 is 100 %") << "12000"
                              << "1"
                              << "= 100%";
  QTest::newRow("0.9% with its sign") << "12000"
                                      << "0.9%"
                                      << "= 0.9%";
  QTest::newRow("read while the amount is at fault") << "12,00"
                                                     << "0.9"
                                                     << "= 90%";
  QTest::newRow("a rate that is not a number") << "12000"
                                               << "0.9x"
                                               << "";
}

void OfferComparisonWindowTest::rateEntriesShowTheirReading() {
  QFETCH(QString, amount);
  QFETCH(QString, rate);
  QFETCH(QString, reading);
  Window window;
  OfferComparisonWindow* comparison = window.OpenComparison();
  QVERIFY(comparison != nullptr);
  comparison->AddOffer();
  // Offer A keeps the main window's 0 %, read as such.
  const auto* a_rate = qobject_cast<RateEntry*>(Column(*comparison, 0).entry(OfferEntry::kRate));
  QVERIFY(a_rate != nullptr);
  QCOMPARE(a_rate->reading(), QStringLiteral("= 0%"));
  QCOMPARE(a_rate->accessibleDescription(), QStringLiteral("Read as 0% a year."));

  Type(*comparison, 1, OfferEntry::kAmount, amount);
  Type(*comparison, 1, OfferEntry::kRate, rate);
  const auto* b_rate = qobject_cast<RateEntry*>(Column(*comparison, 1).entry(OfferEntry::kRate));
  QVERIFY(b_rate != nullptr);
  QCOMPARE(b_rate->reading(), reading);
  if (reading.isEmpty()) {
    QVERIFY(b_rate->ReadingPlace().isEmpty());
    QVERIFY(!b_rate->toolTip().isEmpty());
    QCOMPARE(b_rate->accessibleDescription(), b_rate->toolTip());
    // Put right, it tells its reading again.
    Type(*comparison, 1, OfferEntry::kRate, QStringLiteral("0.9"));
    QCOMPARE(b_rate->reading(), QStringLiteral("= 90%"));
    QCOMPARE(b_rate->accessibleDescription(), QStringLiteral("Read as 90% a year."));
    return;
  }
  QCOMPARE(b_rate->accessibleDescription(), "Read as " + reading.mid(2) + " a year.");
  QVERIFY2(!b_rate->ReadingPlace().isEmpty(), "the reading does not fit");
  QCOMPARE(a_rate->reading(), QStringLiteral("= 0%"));
  // Each edit is read at once.
  Type(*comparison, 1, OfferEntry::kRate, QStringLiteral("8"));
  QCOMPARE(b_rate->reading(), QStringLiteral("= 8%"));
  QCOMPARE(b_rate->accessibleDescription(), QStringLiteral("Read as 8% a year."));
}

void OfferComparisonWindowTest::verdictAndBreakEvenSentences() {
  Window window;
  OfferComparisonWindow* comparison = window.OpenComparison();
  QVERIFY(comparison != nullptr);
  MakeThreeOffers(*comparison);
  QCOMPARE(Figure(*comparison, "Offer A cost over the whole term"), QStringLiteral("$600.00"));
  QCOMPARE(Figure(*comparison, "Offer B cost over the whole term"), QStringLiteral("$900.00"));
  QCOMPARE(Figure(*comparison, "Offer C cost over the whole term"), QStringLiteral("$660.00"));
  QCOMPARE(Said(*comparison, "verdict"),
           QStringLiteral("Offer A costs the least: %1 in interest and fees, %2 less than offer C.")
               .arg(I("$600.00"), I("$60.00")));
  QCOMPARE(Said(*comparison, "breakEven").split(QLatin1Char('\n')),
           (QStringList{
               QStringLiteral("Offer A costs less than offer B from month %1, after %2 years %3 month.")
                   .arg(I("25"), I("2"), I("1")),
               QStringLiteral("Offer A costs less than offer C from month %1, after %2 years %3 months.")
                   .arg(I("31"), I("2"), I("7")),
               QStringLiteral("Offer C costs less than offer B from month %1, after %2 year %3 months.")
                   .arg(I("21"), I("1"), I("9")),
           }));
  // The cheapest is marked in words, on A alone.
  QVERIFY(Labelled(*comparison, "Offer A costs the least")->isVisible());
  QCOMPARE(Labelled(*comparison, "Offer A costs the least")->text(), QStringLiteral("Cheapest"));
  QVERIFY(!Labelled(*comparison, "Offer B costs the least")->isVisible());
  QVERIFY(!Labelled(*comparison, "Offer C costs the least")->isVisible());
  // C's upfront fee down to 100: C costs 460 in all.
  Type(*comparison, 2, OfferEntry::kUpfrontFee, QStringLiteral("100"));
  QCOMPARE(Said(*comparison, "verdict"),
           QStringLiteral("Offer C costs the least: %1 in interest and fees, %2 less than offer A.")
               .arg(I("$460.00"), I("$140.00")));
  QVERIFY(Labelled(*comparison, "Offer C costs the least")->isVisible());
  QVERIFY(!Labelled(*comparison, "Offer A costs the least")->isVisible());
  // At 240, C costs the 600 A does: both are marked, B is not.
  Type(*comparison, 2, OfferEntry::kUpfrontFee, QStringLiteral("240"));
  QVERIFY(Labelled(*comparison, "Offer A costs the least")->isVisible());
  QVERIFY(!Labelled(*comparison, "Offer B costs the least")->isVisible());
  QVERIFY(Labelled(*comparison, "Offer C costs the least")->isVisible());
}

// Each offer is paid as its own chooser says, and offers of different
// frequencies are compared by the calendar: B every two weeks with 10 a
// payment costs more than A's 600 upfront from its 61st payment, 840 days in.
void OfferComparisonWindowTest::eachOfferHasItsFrequency() {
  Window window;
  OfferComparisonWindow* comparison = window.OpenComparison();
  QVERIFY(comparison != nullptr);
  Type(*comparison, 0, OfferEntry::kUpfrontFee, QStringLiteral("600"));
  comparison->AddOffer();
  Type(*comparison, 1, OfferEntry::kUpfrontFee, QString());
  Type(*comparison, 1, OfferEntry::kMonthlyFee, QStringLiteral("10"));
  QComboBox* paid = Column(*comparison, 1).frequency_chooser();
  QCOMPARE(paid->accessibleName(), QStringLiteral("Offer B, how often it is paid"));
  QCOMPARE(paid->currentText(), QStringLiteral("Monthly"));
  paid->setCurrentIndex(2);
  QCOMPARE(paid->currentText(), QStringLiteral("Every two weeks"));
  QCOMPARE(Figure(*comparison, "Offer B payments"), QStringLiteral("78"));
  QCOMPARE(Figure(*comparison, "Offer A payments"), QStringLiteral("36"));
  QCOMPARE(Figure(*comparison, "Offer B cost over the whole term"), QStringLiteral("$780.00"));
  QCOMPARE(Said(*comparison, "breakEven"),
           QStringLiteral("Offer A costs less than offer B from month %1, after %2 years %3 months.")
               .arg(I("28"), I("2"), I("4")));
}

void OfferComparisonWindowTest::verdictIsAnnouncedWhenItChanges() {
  Window window;
  OfferComparisonWindow* comparison = window.OpenComparison();
  QVERIFY(comparison != nullptr);
  auto* announcer = comparison->findChild<ScreenReaderAnnouncer*>();
  QVERIFY(announcer != nullptr);
  QWidget* notice = announcer->findChild<QWidget*>(QStringLiteral("offersNotice"));
  QCOMPARE(QAccessible::queryAccessibleInterface(notice)->role(), QAccessible::Notification);
  MakeThreeOffers(*comparison);
  // Added offers are announced by their first entry's name.
  QCOMPARE(notice->accessibleName(), QStringLiteral("Offer C loan amount"));
  const ShowCounter spoken(notice);
  // Once typing pauses, the verdict as it then stands, once.
  QTRY_COMPARE(spoken.shows, 1);
  QCOMPARE(notice->accessibleName(), Said(*comparison, "verdict"));
  QTest::qWait(1000);
  QCOMPARE(spoken.shows, 1);
  // Typing "15" into C's years: not the verdict of the "1" on the way, only
  // the last one's, after the pause.
  Type(*comparison, 2, OfferEntry::kYears, QStringLiteral("1"));
  Type(*comparison, 2, OfferEntry::kYears, QStringLiteral("15"));
  QCOMPARE(spoken.shows, 1);
  QTRY_COMPARE(spoken.shows, 2);
  QCOMPARE(notice->accessibleName(), Said(*comparison, "verdict"));
  QVERIFY(Said(*comparison, "verdict").startsWith(QStringLiteral("Offer A costs the least")));
  // The cheapest's figures changing, A staying the cheapest: said again.
  Type(*comparison, 0, OfferEntry::kUpfrontFee, QStringLiteral("500"));
  QTRY_COMPARE(spoken.shows, 3);
  QCOMPARE(notice->accessibleName(),
           QStringLiteral("Offer A costs the least: %1 in interest and fees, %2 less than offer B.")
               .arg(I("$500.00"), I("$400.00")));
  // An edit that leaves the verdict as it was: nothing more.
  Type(*comparison, 2, OfferEntry::kMonthlyFee, QStringLiteral("11"));
  QTest::qWait(1000);
  QCOMPARE(spoken.shows, 3);
}

// 6.25 % without fees against 6.1 % with 4,000 of points on 320,000 over 30
// years: the points win over the whole term, the offer without them for a
// person who sells in seven years.
void OfferComparisonWindowTest::keepingTheLoanAWhileDecidesTheCheapest() {
  Window window(QStringLiteral("320000"), QStringLiteral("6.25"), QStringLiteral("30"));
  OfferComparisonWindow* comparison = window.OpenComparison();
  QVERIFY(comparison != nullptr);
  comparison->AddOffer();
  Type(*comparison, 1, OfferEntry::kRate, QStringLiteral("6.1"));
  Type(*comparison, 1, OfferEntry::kUpfrontFee, QStringLiteral("4000"));
  auto* keep = comparison->findChild<QLineEdit*>(QStringLiteral("yearsKept"));
  QVERIFY(keep != nullptr);
  QVERIFY(Labelled(*comparison, "Offer B costs the least")->isVisible());
  QVERIFY(Labelled(*comparison, "Offer A cost over 5 years")->isVisible());

  keep->setText(QStringLiteral("7"));
  QVERIFY(Labelled(*comparison, "Offer A costs the least")->isVisible());
  QVERIFY(!Labelled(*comparison, "Offer B costs the least")->isVisible());
  QCOMPARE(Figure(*comparison, "Offer A cost over 7 years"), QStringLiteral("$133,612.19"));
  QCOMPARE(Figure(*comparison, "Offer B cost over 7 years"), QStringLiteral("$134,246.55"));
  // Its caption in place of the 5 and 10 years' rows, which go with their captions.
  QStringList captions;
  for (const QLabel* label : comparison->findChildren<QLabel*>())
    if (label->objectName().startsWith(QLatin1String("figureCaption")) && label->isVisible())
      captions.append(label->text());
  QVERIFY2(captions.contains(QStringLiteral("Cost over 7 years")), qPrintable(captions.join(u'|')));
  QVERIFY(!captions.contains(QStringLiteral("Cost over 5 years")));
  QVERIFY(!Labelled(*comparison, "Offer A cost over 5 years")->isVisible());
  QVERIFY(!Labelled(*comparison, "Offer B cost over 10 years")->isVisible());
  QCOMPARE(
      Said(*comparison, "verdict"),
      QStringLiteral("Offer A costs the least over %1 years: %2 in interest and fees, %3 less than offer B.")
          .arg(I("7"), I("$133,612.19"), I("$634.36")));
  QVERIFY(!Said(*comparison, "breakEven").isEmpty());  // the break-even sentence stays
  const QString chart = comparison->findChild<QChartView*>(QStringLiteral("chart"))->accessibleDescription();
  QVERIFY2(chart.contains(QStringLiteral("kept %1 years").arg(I("7"))), qPrintable(chart));
  // The chart marks the time kept with a line across its costs, at 7 years.
  QVERIFY(KeptLine(*comparison).isVisible());
  QCOMPARE(KeptLine(*comparison).name(), QStringLiteral("Kept 7 years"));
  QCOMPARE(KeptLine(*comparison).points().size(), 2);
  QCOMPARE(KeptLine(*comparison).points().front().x(), 7.0);
  QCOMPARE(KeptLine(*comparison).points().back().x(), 7.0);
  // An offer added now shows the cost over the time kept.
  comparison->AddOffer();
  QCOMPARE(Figure(*comparison, "Offer C cost over 7 years"), QStringLiteral("$133,612.19"));
  comparison->RemoveOffer(2);

  // A time that does not read is marked, and the comparison stays for 7 years.
  keep->setText(QStringLiteral("7y"));
  QVERIFY(keep->accessibleDescription().contains(QStringLiteral("The time the loan is kept")));
  QVERIFY(!keep->styleSheet().isEmpty());
  QVERIFY(Labelled(*comparison, "Offer A costs the least")->isVisible());
  QCOMPARE(Figure(*comparison, "Offer A cost over 7 years"), QStringLiteral("$133,612.19"));

  // Empty: the whole term again.
  keep->clear();
  QVERIFY(keep->styleSheet().isEmpty());
  QVERIFY(Labelled(*comparison, "Offer B costs the least")->isVisible());
  QVERIFY(Labelled(*comparison, "Offer A cost over 5 years")->isVisible());
  QVERIFY(!Labelled(*comparison, "Offer A cost over the years kept")->isVisible());
  QVERIFY(Said(*comparison, "verdict").startsWith(QStringLiteral("Offer B costs the least: ")));
  QVERIFY(!KeptLine(*comparison).isVisible());
}

void OfferComparisonWindowTest::chartShowsEachOfferAndTheCrossings() {
  Window window;
  OfferComparisonWindow* comparison = window.OpenComparison();
  QVERIFY(comparison != nullptr);
  MakeThreeOffers(*comparison);
  // Each offer's cumulative cost at months 0 to 36, in years.
  const QList<QPointF> b = ChartLine(*comparison, 1).points();
  QCOMPARE(b.size(), 37);
  QCOMPARE(b.front(), QPointF(0, 12000));
  QCOMPARE(b[12], QPointF(1, 12300));
  QCOMPARE(b.back(), QPointF(3, 12900));
  QCOMPARE(ChartLine(*comparison, 0).points().back(), QPointF(3, 12600));
  QCOMPARE(ChartLine(*comparison, 2).points().back(), QPointF(3, 12660));
  // The three break-even points: A below B from month 25, below C from 31, C below B from 21.
  QCOMPARE(Crossings(*comparison).points(),
           (QList<QPointF>{{25 / 12.0, 12600}, {31 / 12.0, 12600}, {21 / 12.0, 12510}}));
  // The axes at round figures around the lines: costs 12,000 to 12,900, in steps of 200.
  const auto* costs = qobject_cast<QValueAxis*>(ChartOf(*comparison).axes(Qt::Vertical).constFirst());
  const auto* years = qobject_cast<QValueAxis*>(ChartOf(*comparison).axes(Qt::Horizontal).constFirst());
  QCOMPARE((QList<qreal>{costs->min(), costs->max(), qreal(costs->tickCount())}),
           (QList<qreal>{12000, 13000, 6}));
  QCOMPARE((QList<qreal>{years->min(), years->max(), qreal(years->tickCount())}), (QList<qreal>{0, 3, 4}));
  const QString said = comparison->findChild<QChartView*>(QStringLiteral("chart"))->accessibleDescription();
  QVERIFY2(said.startsWith(QStringLiteral("The cumulative cost of each offer")), qPrintable(said));
  QVERIFY2(said.contains(QStringLiteral("offer C costs less than offer B from month %1").arg(I("21"))),
           qPrintable(said));
  QCOMPARE(said.count(QStringLiteral(". ")), 0);  // one sentence
  // B's monthly fee made an upfront one of 700: B costs more than A and C
  // from the start to the end, and the one crossing left is A below C.
  Type(*comparison, 1, OfferEntry::kMonthlyFee, QString());
  Type(*comparison, 1, OfferEntry::kUpfrontFee, QStringLiteral("700"));
  QCOMPARE(Crossings(*comparison).points(), (QList<QPointF>{{31 / 12.0, 12600}}));

  // In a dark palette the chart is drawn on the dark base.
  QPalette dark = comparison->palette();
  dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
  dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
  const QColor light_line = ChartLine(*comparison, 0).pen().color();
  comparison->setPalette(dark);
  QCOMPARE(ChartOf(*comparison).backgroundBrush().color(), QColor(0x20, 0x20, 0x20));
  QVERIFY(ChartLine(*comparison, 0).pen().color() != light_line);
  QVERIFY(ChartLine(*comparison, 0).pen().color().lightness() > 128);
}

void OfferComparisonWindowTest::keyboardAndScreenReader() {
  Window window;
  QPointer<OfferComparisonWindow> comparison = window.OpenComparison();
  QVERIFY(comparison != nullptr);
  // A frame named by its title.
  QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(comparison.data());
  QCOMPARE(frame->role(), QAccessible::Window);
  QCOMPARE(frame->text(QAccessible::Name), QStringLiteral("Compare Offers – Veltrane"));

  // The keyboard alone: Space on Add Offer adds B, Alt+A adds C.
  QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("addOffer"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  QCOMPARE(Offers(*comparison), std::size_t{2});
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
  QTRY_COMPARE(Offers(*comparison), std::size_t{3});  // a mnemonic clicks a moment later

  Column(*comparison, 0).entry(OfferEntry::kAmount)->setFocus();
  QStringList reached;
  for (int i = 0; i < 28 + 27; ++i) {
    QWidget* focus = QApplication::focusWidget();
    // A label (a figure, a sentence) by its object name: a figure's accessible name is its value.
    const bool label = qobject_cast<QLabel*>(focus) != nullptr;
    reached.append(label || focus->accessibleName().isEmpty() ? focus->objectName()
                                                              : focus->accessibleName());
    QTest::keyClick(focus, Qt::Key_Tab);
  }
  QStringList expected;
  for (const char* letter : {"A", "B", "C"}) {
    for (const char* entry : {"loan amount", "annual rate", "number of years", "upfront fee", "monthly fee"})
      expected.append(QStringLiteral("Offer %1 %2").arg(QLatin1String(letter), QLatin1String(entry)));
    expected.append(QStringLiteral("Offer %1, how often it is paid").arg(QLatin1String(letter)));
    expected.append(QStringLiteral("Remove offer %1").arg(QLatin1String(letter)));
  }
  // Then the figures, figure by figure: each offer's in turn (those shown
  // for the whole term, without the cost over the years kept).
  for (const char* figure : {"monthly payment", "payments", "total paid", "total interest", "APR", "APRC",
                             "cost over 5 years", "cost over 10 years", "cost over the whole term"})
    for (const char* letter : {"A", "B", "C"})
      expected.append(QStringLiteral("Offer %1 %2").arg(QLatin1String(letter), QLatin1String(figure)));
  // Add Offer is disabled with three offers.
  expected << "Keep the loan for, years"
           << "verdict"
           << "breakEven"
           << "Chart of each offer's cumulative cost"
           << "close"
           << "Offer A loan amount"
           << "Offer A annual rate";
  QCOMPARE(reached, expected);

  // Each figure is read by its offer and value (Orca speaks no label's
  // description), labelled by its row's caption and described by its offer.
  for (const auto& [object_name, caption, value] :
       {std::tuple{"Offer B total paid", "Total paid", "$12,000.00"},
        std::tuple{"Offer C APR", "APR", "0.000%"},
        std::tuple{"Offer A cost over the whole term", "Cost over the whole term", "$0.00"}}) {
    QAccessibleInterface* figure = QAccessible::queryAccessibleInterface(Labelled(*comparison, object_name));
    QVERIFY2(figure != nullptr, object_name);
    QCOMPARE(figure->role(), QAccessible::StaticText);
    const QString offer = QString::fromUtf8(object_name).section(u' ', 0, 1);
    QCOMPARE(figure->text(QAccessible::Name), offer + QStringLiteral(", ") + QString::fromUtf8(value));
    QCOMPARE(figure->text(QAccessible::Description), offer);
    const auto labels = figure->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.front().first->text(QAccessible::Name), QString::fromUtf8(caption));
    QVERIFY(figure->state().focusable);
    // And the caption labels the row's figure of each offer.
    QStringList labelled;
    for (const auto& [each, relation] : labels.front().first->relations(QAccessible::Labelled))
      labelled.append(each->text(QAccessible::Description));
    QCOMPARE(labelled, (QStringList{"Offer A", "Offer B", "Offer C"}));
  }
  QVERIFY(QAccessible::queryAccessibleInterface(comparison->findChild<QChartView*>(QStringLiteral("chart")))
              ->text(QAccessible::Description)
              .startsWith(QStringLiteral("The cumulative cost")));

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QTRY_VERIFY(comparison == nullptr);  // closed and deleted
  QVERIFY(window.form.isVisible());
}

QTEST_MAIN(OfferComparisonWindowTest)
#include "offer_comparison_window_test.moc"
