// What a screen reader is told by the window, and how a payment that no longer
// answers the entries is marked: the roles the window plays, the announcement
// of each payment, and the marking after an edit or a failed computation.
#include <memory>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "calc/locale.h"
#include "tests/window/drawn_text.h"
#include "tests/window/form_controls.h"
#include "window/error_reporter.h"
#include "window/main_window.h"
#include "window/payment_label.h"
#include "window/stale_payment_mark.h"

using veltrane::Locale;
using veltrane::ui::ErrorReporter;
using veltrane::ui::Form1;
using veltrane::ui::PaymentLabel;
using veltrane::ui::StalePaymentMark;
using veltrane::ui::testing::ContrastRatio;
using veltrane::ui::testing::DarkPalette;
using veltrane::ui::testing::FindControl;
using veltrane::ui::testing::FormControls;
using veltrane::ui::testing::InkColour;
using veltrane::ui::testing::RecordingReporter;
using veltrane::ui::testing::ShowActive;

namespace {

// Each time the announcer's notice is shown, its role, its parent's and its
// name then. Showing it is what a screen reader is sent and speaks; the
// offscreen platform has no bridge to pass the event on, so the test sees the
// show itself.
class NoticeWatcher final : public QObject {
 public:
  explicit NoticeWatcher(QWidget* notice) { notice->installEventFilter(this); }
  // The messages announced: those of a notification inside a status bar,
  // which a screen reader speaks as they are, wherever its focus is.
  std::vector<QString> messages;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(watched);
    QAccessibleInterface* parent = shown->parent();
    if (shown->role() == QAccessible::Notification && parent != nullptr &&
        parent->role() == QAccessible::StatusBar && shown->state().invisible == false)
      messages.push_back(shown->text(QAccessible::Name));
    return false;
  }
};

// A window with the sample computed once.
struct Window : FormControls {
  Window() : form(Locale::FromName("en_US"), reporter) {
    ShowActive(form);
    FindIn(form);
    notice = std::make_unique<NoticeWatcher>(Find<QWidget>("paymentNotice"));
  }
  template <typename T>
  T* Find(const char* name) {
    return FindControl<T>(form, name);
  }
  void ComputeSample() {
    Type(QStringLiteral("100000"), QStringLiteral("6"), QStringLiteral("30"));
    Click();
  }
  QString Description() const {
    return QAccessible::queryAccessibleInterface(payment)->text(QAccessible::Description);
  }

  RecordingReporter reporter;
  Form1 form;
  std::unique_ptr<NoticeWatcher> notice;
};

enum class After { kNothing, kTypingInAmount, kRateSet, kYearsCleared, kFailure, kNewComputation };

}  // namespace

class StalePaymentMarkTest : public QObject {
  Q_OBJECT

 private slots:
  void windowPlaysItsRolesForScreenReaders();
  void eachPaymentIsAnnounced_data();
  void eachPaymentIsAnnounced();
  void paymentIsMarkedWhenItNoLongerAnswers_data();
  void paymentIsMarkedWhenItNoLongerAnswers();
  void nothingIsMarkedBeforeThereIsAPayment_data();
  void nothingIsMarkedBeforeThereIsAPayment();
  void markedPaymentStaysReadable_data();
  void markedPaymentStaysReadable();
};

void StalePaymentMarkTest::windowPlaysItsRolesForScreenReaders() {
  Window window;
  QAccessibleInterface* form = QAccessible::queryAccessibleInterface(&window.form);
  QCOMPARE(form->role(), QAccessible::Window);
  QCOMPARE(form->text(QAccessible::Name), QStringLiteral("Veltrane"));

  // The result stays a label, and "Monthly Payment" is what labels it.
  QAccessibleInterface* result = QAccessible::queryAccessibleInterface(window.payment);
  QCOMPARE(result->role(), QAccessible::StaticText);
  auto* caption = window.Find<QLabel>("Label4");
  QCOMPARE(caption->buddy(), window.payment);
  QAccessibleInterface* caption_iface = QAccessible::queryAccessibleInterface(caption);
  bool labelled = false;
  for (const auto& [other, relation] : result->relations(QAccessible::Label))
    labelled = labelled || other == caption_iface;
  QVERIFY2(labelled, "the result is not labelled by \"Monthly Payment\"");

  // Ctrl+D is said where a keyboard user's screen reader meets it: read
  // after the Compute button's name.
  const QString button_description =
      QAccessible::queryAccessibleInterface(window.button)->text(QAccessible::Description);
  QVERIFY2(button_description.contains(QStringLiteral("Ctrl+D")) &&
               button_description.contains(QStringLiteral("schedule")),
           qPrintable(button_description));

  // The announcer is no stop for Tab.
  auto* announcer = window.Find<QWidget>("paymentAnnouncer");
  QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
  QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->role(), QAccessible::StatusBar);
}

void StalePaymentMarkTest::eachPaymentIsAnnounced_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("mouse") << QStringLiteral("mouse");
  QTest::newRow("space") << QStringLiteral("space");
  QTest::newRow("press action") << QStringLiteral("action");
}

void StalePaymentMarkTest::eachPaymentIsAnnounced() {
  QFETCH(QString, how);
  Window window;
  window.amount->setText(QStringLiteral("100000"));
  window.rate->setText(QStringLiteral("6"));
  window.years->setText(QStringLiteral("30"));
  const auto press = [&] {
    if (how == QLatin1String("mouse")) {
      QTest::mouseClick(window.button, Qt::LeftButton);
    } else if (how == QLatin1String("space")) {
      window.button->setFocus();
      QTest::keyClick(window.button, Qt::Key_Space);
    } else {
      // What a screen reader's "press" does; the button answers it a moment later.
      const std::size_t before = window.notice->messages.size();
      QAccessibleInterface* button = QAccessible::queryAccessibleInterface(window.button);
      button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
      QTRY_COMPARE(window.notice->messages.size(), before + 1);
    }
  };
  const QString spoken = QStringLiteral("Monthly Payment $599.55");
  press();
  QCOMPARE(window.payment->payment(), QStringLiteral("$599.55"));
  QCOMPARE(window.notice->messages, std::vector<QString>{spoken});
  // The same payment again is spoken again: the user asked for it.
  press();
  QCOMPARE(window.notice->messages, (std::vector<QString>{spoken, spoken}));
}

void StalePaymentMarkTest::paymentIsMarkedWhenItNoLongerAnswers_data() {
  QTest::addColumn<After>("after");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<bool>("current");
  // What is announced after the first payment's announcement.
  QTest::addColumn<QStringList>("announced");
  const QString not_current =
      QStringLiteral("\u200E\u2068$599.55\u2069 was computed for the previous entries.");
  QTest::newRow("nothing") << After::kNothing << "$599.55" << true << QStringList{};
  QTest::newRow("typing in the amount")
      << After::kTypingInAmount << "$599.55" << false << QStringList{not_current};
  QTest::newRow("rate set") << After::kRateSet << "$599.55" << false << QStringList{not_current};
  QTest::newRow("years cleared") << After::kYearsCleared << "$599.55" << false << QStringList{not_current};
  // The report of the failure is what the user hears then.
  QTest::newRow("failed computation") << After::kFailure << "$599.55" << false << QStringList{};
  QTest::newRow("edited, then computed")
      << After::kNewComputation << "$665.30" << true
      << QStringList{not_current, QStringLiteral("Monthly Payment $665.30")};
}

void StalePaymentMarkTest::paymentIsMarkedWhenItNoLongerAnswers() {
  QFETCH(After, after);
  QFETCH(QString, shown);
  QFETCH(bool, current);
  QFETCH(QStringList, announced);
  Window window;
  window.ComputeSample();
  QCOMPARE(window.payment->payment(), QStringLiteral("$599.55"));
  const QPalette palette = window.form.palette();
  const QColor normal = palette.color(QPalette::Active, QPalette::WindowText);
  QCOMPARE(InkColour(window.payment), normal);
  window.notice->messages.clear();

  switch (after) {
    case After::kNothing: break;
    case After::kTypingInAmount: QTest::keyClick(window.amount, Qt::Key_0); break;
    case After::kRateSet: window.rate->setText(QStringLiteral("7")); break;
    case After::kYearsCleared: window.years->clear(); break;
    case After::kFailure:
      // A bad entry comes from an edit; the failure keeps the marking and adds no
      // announcement of its own: the report is what is spoken then.
      window.rate->setText(QStringLiteral("abc"));
      window.notice->messages.clear();
      QTest::mouseClick(window.button, Qt::LeftButton);
      QCOMPARE(window.reporter.messages.size(), std::size_t{1});
      QCOMPARE(QApplication::focusWidget(), window.rate);
      QCOMPARE(window.rate->selectedText(), QStringLiteral("abc"));
      break;
    case After::kNewComputation:
      window.rate->setText(QStringLiteral("7"));
      QTest::mouseClick(window.button, Qt::LeftButton);
      break;
  }

  QCOMPARE(window.payment->payment(), shown);
  QCOMPARE(window.Description(),
           current ? QString()
                   : QStringLiteral("\u200E\u2068$599.55\u2069 was computed for the previous entries."));
  // Marked: not by its colour alone, and faded no further than it stays readable.
  QCOMPARE(window.payment->font().strikeOut(), !current);
  if (current) {
    QCOMPARE(InkColour(window.payment), normal);
  } else {
    QVERIFY(InkColour(window.payment) != normal);
    QVERIFY(ContrastRatio(InkColour(window.payment), palette.color(QPalette::Window)) >= 4.5);
  }
  const std::vector<QString> messages = window.notice->messages;
  QCOMPARE(QStringList(messages.begin(), messages.end()), announced);

  // Whatever its marking, the payment copies as it is shown.
  window.payment->setFocus();
  window.payment->setSelection(0, int(window.payment->text().size()));
  QTest::keySequence(window.payment, QKeySequence::Copy);
  QCOMPARE(QGuiApplication::clipboard()->text(), shown);
}

void StalePaymentMarkTest::nothingIsMarkedBeforeThereIsAPayment_data() {
  QTest::addColumn<QString>("rate");
  QTest::addColumn<bool>("compute");
  QTest::newRow("an entry edited") << QStringLiteral("6") << false;
  QTest::newRow("a failed computation") << QStringLiteral("abc") << true;
}

void StalePaymentMarkTest::nothingIsMarkedBeforeThereIsAPayment() {
  QFETCH(QString, rate);
  QFETCH(bool, compute);
  Window window;
  window.rate->setText(rate);
  if (compute) QTest::mouseClick(window.button, Qt::LeftButton);
  QCOMPARE(window.payment->payment(), QString());
  QCOMPARE(window.Description(), QString());
  QVERIFY(window.notice->messages.empty());
  // Nor does the first payment after it pass as anything but current.
  window.rate->setText(QStringLiteral("6"));
  window.amount->setText(QStringLiteral("100000"));
  window.years->setText(QStringLiteral("30"));
  QTest::mouseClick(window.button, Qt::LeftButton);
  QCOMPARE(window.Description(), QString());
  QCOMPARE(window.notice->messages, std::vector<QString>{QStringLiteral("Monthly Payment $599.55")});
}

void StalePaymentMarkTest::markedPaymentStaysReadable_data() {
  QTest::addColumn<bool>("dark");
  QTest::newRow("light palette") << false;
  QTest::newRow("dark palette") << true;
}

void StalePaymentMarkTest::markedPaymentStaysReadable() {
  QFETCH(bool, dark);
  const QPalette before = QApplication::palette();
  if (dark) QApplication::setPalette(DarkPalette());
  {
    Window window;
    window.ComputeSample();
    const QPalette palette = window.form.palette();
    const QColor background = palette.color(QPalette::Window);
    const QColor normal = InkColour(window.payment);
    QVERIFY(ContrastRatio(normal, background) >= 4.5);
    window.rate->setText(QStringLiteral("7"));
    const QColor marked = InkColour(window.payment);
    const double contrast = ContrastRatio(marked, background);
    QVERIFY2(
        contrast >= 4.5,
        qPrintable(
            QStringLiteral("%1 on %2: %3:1").arg(marked.name(), background.name()).arg(contrast, 0, 'f', 2)));
    // Still set apart from a current payment: fainter, and struck through.
    QVERIFY(contrast < ContrastRatio(normal, background));
    QVERIFY(window.payment->font().strikeOut());
  }
  QApplication::setPalette(before);
}

QTEST_MAIN(StalePaymentMarkTest)
#include "stale_payment_mark_test.moc"
