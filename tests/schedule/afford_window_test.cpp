// "What Can I Afford" and its wiring to the main window: how it opens and
// what it starts from, the one left empty solved at each edit with its
// check, the entry at fault marked where it is, what screen readers are
// told, the keyboard, and an answer taken to the main window.
#include <utility>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaEnum>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "accessibility/screen_reader_announcer.h"
#include "calc/home_costs.h"
#include "calc/locale.h"
#include "calc/messages.h"
#include "calc/solution_text.h"
#include "calc/solve.h"
#include "schedule/afford_window.h"
#include "schedule/field_fault_mark.h"
#include "schedule/home_costs_editor.h"
#include "schedule/schedule_window.h"
#include "tests/schedule/schedule_fixture.h"
#include "tests/window/form_controls.h"
#include "window/main_window.h"
#include "window/payment_label.h"

using veltrane::Currency;
using veltrane::Locale;
using veltrane::ui::AffordWindow;
using veltrane::ui::Form1;
using veltrane::ui::HasFaultMark;
using veltrane::ui::ScreenReaderAnnouncer;
using veltrane::ui::testing::RecordingReporter;
using veltrane::ui::testing::ShowActive;

namespace {

const QString kTitle = QStringLiteral("What Can I Afford – Veltrane");
// The ampersand stays in: a menu entry is matched by its action's whole text, mnemonic mark
// included.
const QString kCommand = QStringLiteral("What Can I &Afford…");

// Text without the direction marks and isolates the sentences carry.
QString Plain(const QString& text) { return QString::fromStdString(veltrane::PlainText(text.toStdString())); }

// The main window in en_US with 100,000 at 6 % over 30 years computed ($599.55).
struct Window : veltrane::ui::testing::Window {
  explicit Window(const char* locale = "en_US") : veltrane::ui::testing::Window(locale) {
    afford_command = form.findChild<QAction*>(QStringLiteral("actionWhatCanIAfford"));
    // Ends the run with its reason at once if the command was renamed or dropped.
    if (afford_command == nullptr) qFatal("Form1 has no What Can I Afford command");
  }
  // The window once Ctrl+Shift+P has opened it and it has the keyboard.
  AffordWindow* OpenAfford() {
    // The shortcut belongs to the main window, so that window needs the keyboard first. On a
    // second call the window opened earlier has it, and the key would otherwise go to a window
    // that is not active.
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) return nullptr;
    QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    AffordWindow* opened = Afford();
    // A new window becomes active some time after it is shown. Callers type through the focus
    // widget next, so a window that never gets the keyboard is returned as null, just like one
    // that did not open, and the caller's QVERIFY stops there.
    if (opened != nullptr && !QTest::qWaitFor([opened] { return QApplication::activeWindow() == opened; }))
      return nullptr;
    return opened;
  }
  // A hidden window counts as none. This lets a test ask whether the window is closed without
  // depending on whether closing hides it or deletes it.
  AffordWindow* Afford() {
    auto* window = form.findChild<AffordWindow*>();
    return window != nullptr && window->isVisible() ? window : nullptr;
  }
  QAction* afford_command;
};

QLineEdit* Entry(QWidget& window, const char* name) {
  return veltrane::ui::testing::FindControl<QLineEdit>(window, name);
}
// The direction marks are taken out here so that expected texts can be written as plain sentences
// and compared whole.
QString Said(QWidget& window, const char* name) {
  return Plain(veltrane::ui::testing::FindControl<QLabel>(window, name)->text());
}

// Sets the four entries as typed, the payment first.
void TypeIn(QWidget& window, const QString& payment, const QString& amount, const QString& rate,
            const QString& years) {
  // Each setText is an edit of its own, so the window can solve a mix of old and new entries on
  // the way, such as a new payment with the previous years. Only what it shows after the fourth
  // line belongs to the row under test.
  Entry(window, "payment")->setText(payment);
  Entry(window, "amount")->setText(amount);
  Entry(window, "rate")->setText(rate);
  Entry(window, "years")->setText(years);
}

// Chooses `entry` in the next menu that pops up, noting what the menu lists.
void ChooseInNextMenu(const QString& entry, QStringList* seen) {
  // Call this before asking for the menu. A menu that runs its own event loop holds up the sender
  // until it closes, and the timer fires from inside that loop. The list behind `seen` is written
  // then, so it has to outlive the timer.
  QTimer::singleShot(0, [entry, seen] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
      // Noted as text, a bar and the shortcut, for example "Close|Ctrl+W". PortableText spells the
      // keys the same on each platform, so the caller can compare with a fixed string.
      seen->append(action->text() + QLatin1Char('|') +
                   action->shortcut().toString(QKeySequence::PortableText));
      if (action->text() == entry) chosen = action;
    }
    // Closing first gives up the popup's hold on the keyboard and mouse, so that the window the
    // action opens can become active. A menu closed this way has chosen nothing, hence the trigger
    // by hand.
    menu->close();
    if (chosen != nullptr) chosen->trigger();
  });
}

// How many times the announcer's notice was shown: once for each message spoken.
class ShowCounter final : public QObject {
 public:
  // The filter lasts as long as the counter: Qt drops an event filter when its object is
  // destroyed, so a counter on the stack needs no removal.
  explicit ShowCounter(QWidget* watched) { watched->installEventFilter(this); }
  int shows = 0;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    // Show comes when a hidden widget is shown, not when a visible one changes its text. Counting
    // messages this way rests on the notice being hidden again between two of them.
    if (event->type() == QEvent::Show) ++shows;
    // False lets the event go on to the notice; true would swallow it.
    return false;
  }
};

// The notice is looked up under the announcer and not under the window. Null means that either of
// the two is absent.
QWidget* Notice(AffordWindow& window) {
  auto* announcer = window.findChild<ScreenReaderAnnouncer*>();
  return announcer == nullptr ? nullptr : announcer->findChild<QWidget*>(QStringLiteral("affordNotice"));
}

}  // namespace

// Qt Test runs the private slots in the order declared. A slot whose name ends in _data fills the
// table for its namesake, which then runs once for each row. Each run builds windows of its own,
// so no case leans on what an earlier one typed.
class AffordWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void commandWaitsForAPaymentAndTakesNoStandardKey();
  void opensFromShortcutAndMenus_data();
  void opensFromShortcutAndMenus();
  void solvesTheOneLeftEmpty_data();
  void solvesTheOneLeftEmpty();
  void faultIsMarkedOnItsEntry_data();
  void faultIsMarkedOnItsEntry();
  void enterSolvesAndSpeaksAtOnce();
  void typingIsSpokenOncePaused();
  void answerTakenToTheMainWindow_data();
  void answerTakenToTheMainWindow();
  void keyboardOrderAndEscape();
  void returnPressesTheFocusedButton_data();
  void returnPressesTheFocusedButton();
  void costsBesideThePaymentComeOffTheAmount();
  void homeCostsInTheWholeMonthlyCost_data();
  void homeCostsInTheWholeMonthlyCost();
  void noHomeCostsNoChoice();
  void offersTheScheduleWindowsHomeCosts();
};

// Builds Form1 directly because the Window fixture has a payment computed already, and the command
// has to be seen before there is one.
void AffordWindowTest::commandWaitsForAPaymentAndTakesNoStandardKey() {
  RecordingReporter reporter;
  Form1 form(Locale::FromName("en_US"), reporter);
  ShowActive(form);
  auto* command = form.findChild<QAction*>(QStringLiteral("actionWhatCanIAfford"));
  QVERIFY(command != nullptr);
  QVERIFY(!command->isEnabled());
  QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  // Searched with findChild and not through the fixture's Afford(), so that even a window made but
  // left hidden would fail the test.
  QVERIFY(form.findChild<AffordWindow*>() == nullptr);

  // Its shortcut is none of the platform's standard keys, nor the schedule's or the comparison's.
  const QKeySequence shortcut = command->shortcut();
  // The standard keys are walked through their meta-enum, so the list needs no upkeep here.
  // keyBindings gives the keys of the platform the test runs on, and a clash is reported by the
  // name of the standard key.
  const QMetaEnum keys = QMetaEnum::fromType<QKeySequence::StandardKey>();
  for (int i = 0; i < keys.keyCount(); ++i)
    QVERIFY2(
        !QKeySequence::keyBindings(static_cast<QKeySequence::StandardKey>(keys.value(i))).contains(shortcut),
        keys.key(i));
  for (const char* other : {"actionPaymentSchedule", "actionCompareOffers"})
    QVERIFY(form.findChild<QAction*>(QLatin1String(other))->shortcut() != shortcut);

  // The Compute button names it, after the other two, for a keyboard user's screen reader.
  const QString described =
      form.findChild<QPushButton*>(QStringLiteral("cmdComputePayment"))->accessibleDescription();
  // Compared from the end, which leaves the start of the description free to change but fixes
  // these two sentences as the last, in this order.
  QVERIFY2(described.endsWith(QStringLiteral("Ctrl+K compares offers. Ctrl+Shift+P finds what a monthly "
                                             "payment affords.")),
           qPrintable(described));
}

void AffordWindowTest::opensFromShortcutAndMenus_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("Ctrl+Shift+P in the amount") << "shortcut";
  QTest::newRow("the window's menu") << "window menu";
  QTest::newRow("the result's menu") << "result menu";
}

void AffordWindowTest::opensFromShortcutAndMenus() {
  QFETCH(QString, how);
  Window window;
  if (how == "shortcut") {
    // A line edit handles many keys itself, so the shortcut is pressed from inside an entry to
    // show that typing there does not swallow it.
    window.amount->setFocus();
    QTest::keyClick(window.amount, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  } else {
    // The cast gives both branches of the conditional one type, since the form and the result
    // label are of different classes.
    QWidget* target = how == "window menu" ? static_cast<QWidget*>(&window.form) : window.payment;
    QStringList seen;
    // Armed before the event is sent, because sendEvent returns only after the target has handled
    // it.
    ChooseInNextMenu(kCommand, &seen);
    const QPoint at(target->width() - 2, target->height() - 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    // Also fails when no menu came up at all, since the list is then empty; the message prints
    // what was listed.
    QVERIFY2(seen.contains(kCommand + QStringLiteral("|Ctrl+Shift+P")), qPrintable(seen.join(", ")));
  }
  AffordWindow* afford = window.Afford();
  QVERIFY(afford != nullptr);
  QCOMPARE(afford->windowTitle(), kTitle);
  QVERIFY(!afford->isModal());
  // The loan just computed: its payment, rate and years, the amount to find, found at once.
  QCOMPARE(Entry(*afford, "payment")->text(), QStringLiteral("599.55"));
  QCOMPARE(Entry(*afford, "amount")->text(), QString());
  QCOMPARE(Entry(*afford, "rate")->text(), QStringLiteral("6"));
  QCOMPARE(Entry(*afford, "years")->text(), QStringLiteral("30"));
  // Not a plain 100,000, because a payment rounded to cents fits a range of amounts. At 6% over 30
  // years a dollar borrowed costs about 0.0059955 a month, so 73 cents more add 0.0044 to an exact
  // payment of 599.5505, which still rounds to $599.55.
  QCOMPARE(Said(*afford, "answer"), QStringLiteral("Loan amount $100,000.73"));
  QCOMPARE(Said(*afford, "check"), QStringLiteral("At $599.55 a month: 100,000.73 over 30 years at 6%"));
  // The payment is where typing starts, selected to be typed over.
  QTRY_COMPARE(QApplication::activeWindow(), afford);
  QCOMPARE(QApplication::focusWidget(), Entry(*afford, "payment"));
  // The selection matters to the other tests too: keys typed into a fresh window replace 599.55
  // instead of being added to it.
  QCOMPARE(Entry(*afford, "payment")->selectedText(), QStringLiteral("599.55"));
  // Asked again, the one window is raised, keeping what is typed in it.
  Entry(*afford, "payment")->setText(QStringLiteral("700"));
  // The 700 set just before differs from the 599.55 the main window would supply, so finding it
  // afterwards proves that the window was raised and not filled again.
  QCOMPARE(window.OpenAfford(), afford);
  QCOMPARE(Entry(*afford, "payment")->text(), QStringLiteral("700"));
  // findChildren counts hidden windows as well, so a second one made and put aside would show
  // here.
  QCOMPARE(window.form.findChildren<AffordWindow*>().size(), 1);
}

void AffordWindowTest::solvesTheOneLeftEmpty_data() {
  QTest::addColumn<QString>("locale");
  // Exactly one of the last three is blank in each row, and that one is what the window solves
  // for.
  QTest::addColumn<QStringList>("entries");  // payment, amount, rate, years
  QTest::addColumn<QString>("answer");
  QTest::addColumn<QString>("check");
  QTest::newRow("the amount") << "en_US" << QStringList{"1970.30", "", "6.25", "30"}
                              << "Loan amount $320,001.60"
                              << "At $1,970.30 a month: 320,001.60 over 30 years at 6.25%";
  // The years hold a space, which has to count as empty. The term is 251 payments of $700.00 and a
  // last one of $125.15. The main window spreads the loan evenly over the 252 instead, so its
  // $698.86 differs from the payment typed and the check names both.
  QTest::newRow("the term") << "en_US" << QStringList{"700", "100000", "6", " "}
                            << "Term 21 years (252 payments, the last $125.15)"
                            << "At $700.00 a month: 100,000.00 at 6% is repaid in 21 years (252 payments, "
                               "the last $125.15). In the main window: $698.86 a month over 21 years";
  // A rate of three decimals repays exactly the payment given here, so the check reads like that
  // of the other answers. The next row has no such rate: 7.511% gives $699.97 and 7.512% more than
  // $700.00, so the lower one is the answer and the check says where the payment lies.
  QTest::newRow("the rate, paying the payment")
      << "en_US" << QStringList{"1970.30", "320000", "", "30"} << "Annual rate 6.250%"
      << "At $1,970.30 a month: 320,000.00 over 30 years at 6.25%";
  QTest::newRow("the rate, paying other than the payment")
      << "en_US" << QStringList{"700", "100000", "", "30"} << "Annual rate 7.511%"
      << "At 7.511%: $699.97 a month for 100,000.00 over 30 years; $700.00 a month is a rate between "
         "7.511% and 7.512%";
  // The yen has no decimals, so rounding the payment leaves far more room than cents do. 2,000 a
  // month borrows about 333,583, and up to some 83 more still rounds to a payment of 2,000.
  QTest::newRow("the amount in yen") << "ja_JP" << QStringList{"2000", "", "6", "30"}
                                     << QString::fromUtf8("Loan amount \uFFE5333,666")
                                     << QString::fromUtf8(
                                            "At \uFFE52,000 a month: 333,666 over 30 years at 6%");
  // At 0 % the payment × the payments, and what the rounding to cents leaves: under half a cent a payment.
  QTest::newRow("the amount at 0 %") << "en_US" << QStringList{"700", "", "0", "30"}
                                     << "Loan amount $252,001.78"
                                     << "At $700.00 a month: 252,001.78 over 30 years at 0%";
}

void AffordWindowTest::solvesTheOneLeftEmpty() {
  QFETCH(QString, locale);
  QFETCH(QStringList, entries);
  QFETCH(QString, answer);
  QFETCH(QString, check);
  // Built on its own, with no main window and all entries empty, so that the locale can vary by
  // row and nothing is solved before TypeIn.
  AffordWindow afford(Locale::FromName(locale.toStdString()), QString(), QString(), QString(), QString(), {});
  ShowActive(afford);
  TypeIn(afford, entries[0], entries[1], entries[2], entries[3]);
  QCOMPARE(Said(afford, "answer"), answer);
  QCOMPARE(Said(afford, "check"), check);
  // Screen readers are given both as plain text: they would speak the direction marks.
  for (const auto& [name, plain] : {std::pair{"answer", answer}, std::pair{"check", check}}) {
    // Assistive technology can read a label by its accessible name or through its text interface,
    // and one could be plain while the other still carries the marks. The second check applies
    // only where the label offers that interface.
    QAccessibleInterface* read =
        QAccessible::queryAccessibleInterface(veltrane::ui::testing::FindControl<QLabel>(afford, name));
    QCOMPARE(read->text(QAccessible::Name), plain);
    if (QAccessibleTextInterface* text = read->textInterface())
      QCOMPARE(text->text(0, text->characterCount()), plain);
  }
  QVERIFY(!veltrane::ui::testing::FindControl<QLabel>(afford, "affordMessage")->isVisible());
  QVERIFY(veltrane::ui::testing::FindControl<QPushButton>(afford, "useInMainWindow")->isEnabled());
}

void AffordWindowTest::faultIsMarkedOnItsEntry_data() {
  QTest::addColumn<QStringList>("entries");  // payment, amount, rate, years
  // Empty marks the faults that lie in the combination of entries, where no single one can be
  // blamed.
  QTest::addColumn<QString>("marked");       // the entry marked; empty for none
  QTest::addColumn<QString>("message");      // the start of the message under the entries
  // The payment holds two capital letters O in place of zeros, and the years in a later row hold
  // one. The message has to quote the text as typed.
  QTest::newRow("a payment that does not read") << QStringList{"7OO", "", "6", "30"} << "payment"
                                                << "The monthly payment \u201C7OO\u201D cannot be read";
  QTest::newRow("a payment of 0") << QStringList{"0", "", "6", "30"} << "payment"
                                  << "The monthly payment \u201C0\u201D is not above zero.";
  QTest::newRow("a payment below 0") << QStringList{"-5", "100000", "6", ""} << "payment"
                                     << "The monthly payment \u201C-5\u201D is not above zero.";
  // The first month's interest is 100,000 × 6% / 12 = $500.00, so paying $400.00 would let the
  // debt grow. The payment is marked, though the years are what was asked for.
  QTest::newRow("a payment below the first interest")
      << QStringList{"400", "100000", "6", ""} << "payment"
      << "$400.00 does not cover the first month's interest of $500.00: the loan would never be repaid.";
  // 50 × 360 payments is $18,000.00. Even at 0% that does not return the 100,000 lent, so there is
  // no rate to find.
  QTest::newRow("payments short of the amount")
      << QStringList{"50", "100000", "", "30"} << "payment"
      << "$50.00 a month over 30 years is $18,000.00 in all, less than the $100,000.00 lent: no rate of 0 % "
         "or more repays it.";
  QTest::newRow("years that do not read") << QStringList{"700", "", "6", "3O"} << "years"
                                          << "The number of years \u201C3O\u201D cannot be read";
  QTest::newRow("all three given")
      << QStringList{"700", "100000", "6", "30"} << ""
      << "The loan amount, the annual rate and the number of years are all given";
  QTest::newRow("only one given") << QStringList{"700", "", "6", ""} << ""
                                  << "With the monthly payment, two of the loan amount";
}

void AffordWindowTest::faultIsMarkedOnItsEntry() {
  QFETCH(QStringList, entries);
  QFETCH(QString, marked);
  QFETCH(QString, message);
  // Uses the main window as well, because the end of the test looks at its reporter.
  Window window;
  AffordWindow* afford = window.OpenAfford();
  QVERIFY(afford != nullptr);
  TypeIn(*afford, entries[0], entries[1], entries[2], entries[3]);
  auto* shown = veltrane::ui::testing::FindControl<QLabel>(*afford, "affordMessage");
  QVERIFY(shown->isVisible());
  // The rows give only the opening words, so the rest of a message may be reworded without
  // touching the table.
  QVERIFY2(Plain(shown->text()).startsWith(message), qPrintable(shown->text()));
  for (const char* name : {"payment", "amount", "rate", "years"}) {
    QLineEdit* entry = Entry(*afford, name);
    const bool at_fault = marked == QLatin1String(name);
    // All four entries are looked at and not just the faulty one, so a mark left on the wrong
    // entry fails too. With an empty `marked` no name matches, and none may carry a mark.
    QCOMPARE(HasFaultMark(*entry), at_fault);
    // Compared with the label's raw text, direction marks included: the description has to be the
    // very message shown. An entry without a fault must have no description left over.
    QCOMPARE(entry->accessibleDescription(), at_fault ? shown->text() : QString());
  }
  // No answer of other entries stays, and none is taken.
  QCOMPARE(Said(*afford, "answer"), QString());
  // With no answer there is nothing to take, so the button has to be off until the entries are
  // mended.
  QVERIFY(!veltrane::ui::testing::FindControl<QPushButton>(*afford, "useInMainWindow")->isEnabled());
  // Mended, the mark and the message go, and the answer comes.
  TypeIn(*afford, QStringLiteral("700"), QString(), QStringLiteral("6"), QStringLiteral("30"));
  for (const char* name : {"payment", "amount", "rate", "years"})
    QVERIFY(!HasFaultMark(*Entry(*afford, name)));
  QVERIFY(!shown->isVisible());
  QCOMPARE(Said(*afford, "answer"), QStringLiteral("Loan amount $116,754.95"));
  // The main window reported nothing: the faults are this window's, inline.
  QVERIFY(window.reporter.messages.empty());
}

void AffordWindowTest::enterSolvesAndSpeaksAtOnce() {
  Window window;
  AffordWindow* afford = window.OpenAfford();
  QVERIFY(afford != nullptr);
  QWidget* notice = Notice(*afford);
  QVERIFY(notice != nullptr);
  QCOMPARE(QAccessible::queryAccessibleInterface(notice)->role(), QAccessible::Notification);
  // Made after the window has opened, so the count starts at zero whatever was shown while
  // opening.
  const ShowCounter spoken(notice);
  QTest::keyClicks(Entry(*afford, "payment"), QStringLiteral("700"));
  QTest::keyClick(Entry(*afford, "payment"), Qt::Key_Return);
  // Read straight after the key with no waiting, which is what shows that Return does not sit out
  // the pause.
  QCOMPARE(spoken.shows, 1);
  QCOMPARE(Plain(notice->accessibleName()),
           QStringLiteral("Loan amount $116,754.95. At $700.00 a month: 116,754.95 over 30 years at 6%"));
  // Said once: the pause after the typing has nothing more to say.
  QTest::qWait(1000);
  // This holds only as long as the wait above is longer than the window's own pause. If that pause
  // grows past a second, lengthen the wait, or a repeated message would come too late to be
  // counted.
  QCOMPARE(spoken.shows, 1);
  // A fault, with Enter: its message at once.
  Entry(*afford, "years")->setText(QStringLiteral("3O"));
  // Key_Enter is the key of the numeric pad and Key_Return the main one; the two presses in this
  // test cover both.
  QTest::keyClick(Entry(*afford, "years"), Qt::Key_Enter);
  QCOMPARE(spoken.shows, 2);
  QVERIFY2(Plain(notice->accessibleName()).startsWith(QStringLiteral("The number of years")),
           qPrintable(notice->accessibleName()));
}

void AffordWindowTest::typingIsSpokenOncePaused() {
  Window window;
  AffordWindow* afford = window.OpenAfford();
  QVERIFY(afford != nullptr);
  QWidget* notice = Notice(*afford);
  const ShowCounter spoken(notice);
  // Typing "700": not each answer on the way, the last one after the pause.
  QTest::keyClicks(Entry(*afford, "payment"), QStringLiteral("700"));
  // Has to come before anything that waits, or the pause could run out and the count would be 1
  // for a good reason.
  QCOMPARE(spoken.shows, 0);
  // Polls until the pause has passed. The text read afterwards is the answer for 700, not for the
  // 7 or the 70 on the way.
  QTRY_COMPARE(spoken.shows, 1);
  QVERIFY(Plain(notice->accessibleName()).startsWith(QStringLiteral("Loan amount $116,754.95.")));
  // A fault typed, then mended: its entry named with the message, then as corrected.
  Entry(*afford, "years")->setText(QStringLiteral("3O"));
  QTRY_COMPARE(spoken.shows, 2);
  // After a pause the message is led by its entry's caption; after Enter, in the test above, it
  // starts with the message itself.
  QVERIFY2(Plain(notice->accessibleName()).startsWith(QStringLiteral("Number of years: The number of years")),
           qPrintable(notice->accessibleName()));
  Entry(*afford, "years")->setText(QStringLiteral("30"));
  // The correction and the new answer arrive as one message, so the count goes up by one and not
  // by two.
  QTRY_COMPARE(spoken.shows, 3);
  QVERIFY2(
      Plain(notice->accessibleName()).startsWith(QStringLiteral("Number of years: corrected. Loan amount")),
      qPrintable(notice->accessibleName()));
}

void AffordWindowTest::answerTakenToTheMainWindow_data() {
  QTest::addColumn<QStringList>("entries");  // payment, amount, rate, years
  // The texts exactly as the main window then holds them. In the row for 253 payments the years
  // end in 4: 21.083334 × 12 is 253.000008, while 21.083333 × 12 would be 252.999996 and fall
  // short of the 253rd payment.
  QTest::addColumn<QStringList>("taken");    // the main window's amount, rate, years
  // What the main window computes from the entries taken, so it can be lower than the payment
  // typed. 100,200 spread evenly over 253 payments costs $698.87 a month, not $700.00.
  QTest::addColumn<QString>("payment");      // the main window's payment then
  // Never a cent above the payment given.
  QTest::newRow("the amount") << QStringList{"1970.30", "", "6.25", "30"}
                              << QStringList{"320,001.60", "6.25", "30"} << "$1,970.30";
  // The rate taken is the lower of the two around $700.00, which keeps the payment below the one
  // given; 7.512% would go above it.
  QTest::newRow("the rate") << QStringList{"700", "100000", "", "30"}
                            << QStringList{"100,000.00", "7.511", "30"} << "$699.97";
  // 253 payments are 21 1/12 years, which the main window counts as 253 again.
  QTest::newRow("the term") << QStringList{"700", "100200", "6", ""}
                            << QStringList{"100,200.00", "6", "21.083334"} << "$698.87";
  // The main window's own payment gives its own term back, and that payment.
  QTest::newRow("the term of the main window's payment")
      << QStringList{"599.55", "100000", "6", ""} << QStringList{"100,000.00", "6", "30"} << "$599.55";
}

void AffordWindowTest::answerTakenToTheMainWindow() {
  QFETCH(QStringList, entries);
  QFETCH(QStringList, taken);
  QFETCH(QString, payment);
  Window window;
  AffordWindow* afford = window.OpenAfford();
  QVERIFY(afford != nullptr);
  TypeIn(*afford, entries[0], entries[1], entries[2], entries[3]);
  QTest::mouseClick(veltrane::ui::testing::FindControl<QPushButton>(*afford, "useInMainWindow"),
                    Qt::LeftButton);
  // The extra parentheses keep the commas of the list from being read as separate arguments of the
  // macro.
  QCOMPARE((QStringList{window.amount->text(), window.rate->text(), window.years->text()}), taken);
  // Compute is never pressed here: taking the answer has to fill the entries and compute the
  // payment as well. The window started at $599.55, so in the first three rows a stale result
  // would show.
  QCOMPARE(window.payment->payment(), payment);
  // Activation comes from the window system a little later, so it is waited for and not compared
  // at once.
  QVERIFY(QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window.form; }));
  // The window stays, for another question.
  QVERIFY(window.Afford() == afford);
}

void AffordWindowTest::keyboardOrderAndEscape() {
  Window window;
  AffordWindow* afford = window.OpenAfford();
  QVERIFY(afford != nullptr);
  QStringList order;
  // Notes where the focus is before each Tab, so the first name is where the window starts and the
  // ninth is its last stop.
  for (int i = 0; i < 9; ++i) {
    order.append(QApplication::focusWidget()->objectName());
    // Sent to whatever has the focus at that moment, as a real key press would be; a fixed target
    // would not follow the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  // The answer and its check are labels, yet they are stops of their own, so that someone without
  // a mouse can reach and read them.
  QCOMPARE(order, (QStringList{"payment", "amount", "rate", "years", "solve", "answer", "check",
                               "useInMainWindow", "close"}));
  // Each entry is named by its caption, and its caption's mnemonic reaches it.
  QCOMPARE(Entry(*afford, "payment")->accessibleName(), QStringLiteral("Monthly payment"));
  QTest::keyClick(afford, Qt::Key_Y, Qt::AltModifier);
  QCOMPARE(QApplication::focusWidget(), Entry(*afford, "years"));
  // Pressed from inside an entry: the line edit must let Escape through to the window.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QTRY_VERIFY(window.Afford() == nullptr);
  // Escape closes this window alone; the main window stays.
  QVERIFY(window.form.isVisible());
}

// A Qt push button is pressed by Space on its own, but Return and Enter click it only when it is
// an auto-default button or its window sees to it. So each of the three is tried with both keys.
void AffordWindowTest::returnPressesTheFocusedButton_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<int>("key");
  for (const char* name : {"solve", "useInMainWindow", "close"}) {
    QTest::addRow("%s, Return", name) << QString::fromLatin1(name) << int(Qt::Key_Return);
    QTest::addRow("%s, Enter", name) << QString::fromLatin1(name) << int(Qt::Key_Enter);
  }
}

void AffordWindowTest::returnPressesTheFocusedButton() {
  QFETCH(QString, button);
  QFETCH(int, key);
  Window window;
  AffordWindow* afford = window.OpenAfford();
  QVERIFY(afford != nullptr);
  auto* pressed = veltrane::ui::testing::FindControl<QPushButton>(*afford, button.toLatin1().constData());
  // Tab skips a disabled button. The one that takes the answer is enabled here because the window
  // opens with the main window's loan already solved.
  QVERIFY(pressed->isEnabled());
  // Reached with Tab, as a keyboard user reaches it.
  for (int tabs = 0; tabs < 9 && QApplication::focusWidget() != pressed; ++tabs)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  // The loop above gives up after nine Tabs, the number of stops in the window, so a button that
  // cannot be reached fails here and does not loop for ever.
  QCOMPARE(QApplication::focusWidget(), pressed);
  QSignalSpy clicked(pressed, &QPushButton::clicked);
  QTest::keyClick(pressed, static_cast<Qt::Key>(key));
  // Exactly one click: a key handled by both the button and the window would count two.
  QCOMPARE(clicked.count(), 1);
}

void AffordWindowTest::costsBesideThePaymentComeOffTheAmount() {
  const Locale locale = Locale::FromName("en_US");
  AffordWindow afford(locale, QStringLiteral("2500"), QString(), QStringLiteral("6.25"), QStringLiteral("30"),
                      {});
  // A flat $300.00 whatever the amount, with 10,000 counts to the unit. Of the 2,500 a month,
  // 2,200 is then left for the loan's own payment.
  const veltrane::CostBesidePayment beside = [](Currency) { return Currency::FromCount(300 * 10000); };
  // The entries were filled by the constructor and are not edited afterwards, so setting the cost
  // has to solve again by itself.
  afford.SetCostBesidePayment(beside);
  // The expected answer comes from the same solver the window relies on, so this checks that the
  // cost reaches the solver, not the arithmetic. The amount is left at zero because it is what is
  // sought.
  const veltrane::LoanSolution expected = veltrane::SolveAmount(
      Currency::FromCount(2500 * 10000), {Currency(), 6.25, 30, std::nullopt}, locale, beside);
  QCOMPARE(Said(afford, "answer"),
           QStringLiteral("Loan amount ") +
               Plain(QString::fromStdString(veltrane::SolutionLine(expected, locale).value)));
  // Less than the payment alone would borrow.
  const veltrane::LoanSolution alone =
      veltrane::SolveAmount(Currency::FromCount(2500 * 10000), {Currency(), 6.25, 30, std::nullopt}, locale);
  // Guards the comparison above: if the solver ignored the cost, window and expectation would
  // still agree with each other.
  QVERIFY(expected.terms.amount < alone.terms.amount);
}

void AffordWindowTest::homeCostsInTheWholeMonthlyCost_data() {
  QTest::addColumn<QStringList>("costs");  // home value, property tax, insurance, mortgage insurance
  QTest::addColumn<bool>("included");
  QTest::addColumn<QStringList>("entries");  // payment, amount, rate, years
  QTest::addColumn<QString>("answer");
  QTest::addColumn<QString>("check");
  // The three costs are reckoned differently. The tax is a share of the home value, 400,000 × 1.2%
  // / 12 = 400.00, and the insurance a yearly sum, 1800 / 12 = 150.00. The mortgage insurance is a
  // share of the loan, 319,999.98 × 0.5% / 12 = 133.33, so it depends on the very amount being
  // solved for.
  const QStringList home{"400000", "1.2%", "1800", "0.5%"};
  // As the command line gives it: --payment 2653.62 --rate 6.25 --years 30 --home-value 400000
  // --property-tax 1.2% --insurance 1800 --mortgage-insurance 0.5% is $319,999.98; its costs
  // 400.00 + 150.00 + 133.33, leaving a payment of $1,970.29.
  QTest::newRow("the whole cost, with a down payment")
      << home << true << QStringList{"2653.62", "", "6.25", "30"}
      << "Loan amount $319,999.98; home price $400,000.00 with a down payment of $80,000.02"
      << "At $1,970.29 a month: 319,999.98 over 30 years at 6.25%, with home costs of $683.33: $2,653.62 "
         "a month in all";
  // Offering the costs must change nothing until the box is ticked: answer and check are the same
  // as with no costs at all.
  QTest::newRow("the costs offered, not taken")
      << home << false << QStringList{"1970.30", "", "6.25", "30"} << "Loan amount $320,001.60"
      << "At $1,970.30 a month: 320,001.60 over 30 years at 6.25%";
  // --payment 2653.62 --rate 6.25 --years 30 --home-value 300000 --insurance 1800
  QTest::newRow("a loan above the home value")
      << QStringList{"300000", "", "1800", ""} << true << QStringList{"2653.62", "", "6.25", "30"}
      << "Loan amount $406,619.29; home price $300,000.00, the loan $106,619.29 above it"
      << "At $2,503.62 a month: 406,619.29 over 30 years at 6.25%, with home costs of $150.00: $2,653.62 "
         "a month in all";
  // The insurance still takes its $150.00 off the payment, but without a home value there is
  // nothing to set the loan against, so the answer stops at the amount.
  QTest::newRow("no home value, no price")
      << QStringList{"", "", "1800", ""} << true << QStringList{"2653.62", "", "6.25", "30"}
      << "Loan amount $406,619.29"
      << "At $2,503.62 a month: 406,619.29 over 30 years at 6.25%, with home costs of $150.00: $2,653.62 "
         "a month in all";
  // The term and the rate are the loan's payment alone: the costs take no part.
  QTest::newRow("the term, without the costs") << home << true << QStringList{"700", "100000", "6", ""}
                                               << "Term 21 years (252 payments, the last $125.15)"
                                               << "At $700.00 a month: 100,000.00 at 6% is repaid in 21 "
                                                  "years (252 payments, the last $125.15). In the "
                                                  "main window: $698.86 a month over 21 years";
}

void AffordWindowTest::homeCostsInTheWholeMonthlyCost() {
  QFETCH(QStringList, costs);
  QFETCH(bool, included);
  QFETCH(QStringList, entries);
  QFETCH(QString, answer);
  QFETCH(QString, check);
  const Locale locale = Locale::FromName("en_US");
  // Six texts are read, and the fourth and sixth stay empty because the rows give only four costs.
  const veltrane::HomeCostsRead read =
      veltrane::ReadHomeCosts({costs[0].toStdString(), costs[1].toStdString(), costs[2].toStdString(), "",
                               costs[3].toStdString(), ""},
                              locale);
  // A cost mistyped in the table fails here, and not later as a puzzling answer.
  QVERIFY(read.faults.empty());
  AffordWindow afford(locale, QString(), QString(), QString(), QString(), {});
  // Shown before the choice is looked at, because a child of a hidden window never reports itself
  // visible.
  ShowActive(afford);
  afford.SetHomeCosts(read.costs);
  auto* choice = veltrane::ui::testing::FindControl<QCheckBox>(afford, "includesHomeCosts");
  QVERIFY(choice->isVisible());
  QCOMPARE(choice->accessibleName(), QStringLiteral("The payment includes the home costs"));
  // Typed before the box is ticked, so ticking has to bring the new answer without a further edit.
  TypeIn(afford, entries[0], entries[1], entries[2], entries[3]);
  if (included) {
    // Its mnemonic reaches and ticks it from the keyboard.
    QTest::keyClick(&afford, Qt::Key_I, Qt::AltModifier);
    // The focus moves as soon as the mnemonic is pressed, so it can be compared at once.
    QCOMPARE(QApplication::focusWidget(), choice);
  }
  // Qt clicks a box reached by its mnemonic with a short animation, so the tick follows the key a
  // moment later and is waited for. The rows that leave the box alone pass at once.
  QTRY_COMPARE(choice->isChecked(), included);
  QCOMPARE(Said(afford, "answer"), answer);
  QCOMPARE(Said(afford, "check"), check);
}

void AffordWindowTest::noHomeCostsNoChoice() {
  const Locale locale = Locale::FromName("en_US");
  AffordWindow afford(locale, QStringLiteral("1970.30"), QString(), QStringLiteral("6.25"),
                      QStringLiteral("30"), {});
  ShowActive(afford);
  auto* choice = veltrane::ui::testing::FindControl<QCheckBox>(afford, "includesHomeCosts");
  // Means something only because the window is on screen: the choice itself is hidden, not just
  // its parent.
  QVERIFY(!choice->isVisible());
  // Ticked with costs, then the costs go: the answer is the payment's alone again.
  veltrane::HomeCosts costs;
  // A yearly sum, $1,800.00, which is $150.00 off each month's payment.
  costs.insurance = Currency::FromCount(1800 * 10000);
  afford.SetHomeCosts(costs);
  choice->setChecked(true);
  // Shows that the costs did change the answer; without this, the return to $320,001.60 below
  // would prove nothing.
  QVERIFY(Said(afford, "answer") != QStringLiteral("Loan amount $320,001.60"));
  // The box was ticked when the costs went. A choice no longer on show must not go on taking costs
  // off the payment.
  afford.SetHomeCosts(std::nullopt);
  QVERIFY(!choice->isVisible());
  QCOMPARE(Said(afford, "answer"), QStringLiteral("Loan amount $320,001.60"));
  QCOMPARE(Said(afford, "check"), QStringLiteral("At $1,970.30 a month: 320,001.60 over 30 years at 6.25%"));
}

void AffordWindowTest::offersTheScheduleWindowsHomeCosts() {
  Window window;
  // Both windows are opened from one main window. The costs are typed in the schedule and looked
  // for in the other window, which the test never tells about them.
  veltrane::ui::ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  AffordWindow* afford = window.OpenAfford();
  QVERIFY(afford != nullptr);
  auto* choice = veltrane::ui::testing::FindControl<QCheckBox>(*afford, "includesHomeCosts");
  QVERIFY(!choice->isVisible());  // the schedule has no home costs yet
  // Comes before the search for the editor, whose field is written to straight away with no check
  // for null.
  schedule->ShowHomeCosts();
  schedule->findChild<veltrane::ui::HomeCostsEditor*>()
      ->Field(veltrane::HomeCostField::kInsurance)
      ->setText(QStringLiteral("1800"));
  // The costs may take a moment to cross from one window to the other, so this polls.
  QTRY_VERIFY(choice->isVisible());
  choice->setChecked(true);
  // 1800 a year is 150.00 a month. Only this part of the check is compared, since the test is
  // about the costs arriving and not about the amount.
  QVERIFY(Said(*afford, "check").contains(QStringLiteral("with home costs of $150.00: ")));
  // Closed, the schedule takes its costs with it.
  schedule->close();
  // The box is still ticked when the schedule closes, so the costs must leave the check as well as
  // the choice the window.
  QTRY_VERIFY(!choice->isVisible());
  QVERIFY(!Said(*afford, "check").contains(QStringLiteral("home costs")));
}

// Makes the QApplication that the windows need and runs the slots. The generated file is included
// after it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(AffordWindowTest)
#include "afford_window_test.moc"
