// What a screen reader is told by the window, and how a payment that no longer
// answers the entries is marked: the roles the window plays, the announcement
// of each payment, and the marking after an edit or a failed computation.
#include <cstdlib>
#include <memory>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "calc/locale.h"
#include "window/error_reporter.h"
#include "window/main_window.h"
#include "window/payment_currency.h"
#include "window/payment_label.h"
#include "tests/window/form_controls.h"

using veltrane::Locale;
using veltrane::ui::ErrorReporter;
using veltrane::ui::Form1;
using veltrane::ui::PaymentCurrency;
using veltrane::ui::PaymentLabel;
using veltrane::ui::testing::FindControl;
using veltrane::ui::testing::FormControls;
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

// The colour the label draws its text in: of the pixels it draws, the one
// farthest from its background (the most common), which is where a glyph
// covers a pixel whole.
QColor InkColour(QLabel* label) {
  const QImage image = label->grab().toImage();
  QHash<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
  QRgb background = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > counts.value(background)) background = it.key();
  const auto distance = [background](QRgb pixel) {
    return std::abs(qRed(pixel) - qRed(background)) + std::abs(qGreen(pixel) - qGreen(background)) +
           std::abs(qBlue(pixel) - qBlue(background));
  };
  QRgb ink = background;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (distance(it.key()) > distance(ink)) ink = it.key();
  return QColor(ink);
}

enum class After { kNothing, kTypingInAmount, kRateSet, kYearsCleared, kFailure, kNewComputation };

}  // namespace

class PaymentCurrencyTest : public QObject {
  Q_OBJECT

 private slots:
  void windowPlaysItsRolesForScreenReaders();
  void eachPaymentIsAnnounced_data();
  void eachPaymentIsAnnounced();
  void paymentIsMarkedWhenItNoLongerAnswers_data();
  void paymentIsMarkedWhenItNoLongerAnswers();
  void nothingIsMarkedBeforeThereIsAPayment_data();
  void nothingIsMarkedBeforeThereIsAPayment();
};

void PaymentCurrencyTest::windowPlaysItsRolesForScreenReaders() {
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

  // The announcer is no stop for Tab.
  auto* announcer = window.Find<QWidget>("paymentAnnouncer");
  QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
  QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->role(), QAccessible::StatusBar);
}

void PaymentCurrencyTest::eachPaymentIsAnnounced_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("mouse") << QStringLiteral("mouse");
  QTest::newRow("space") << QStringLiteral("space");
  QTest::newRow("press action") << QStringLiteral("action");
}

void PaymentCurrencyTest::eachPaymentIsAnnounced() {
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

void PaymentCurrencyTest::paymentIsMarkedWhenItNoLongerAnswers_data() {
  QTest::addColumn<After>("after");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<bool>("current");
  // What is announced after the first payment's announcement.
  QTest::addColumn<QStringList>("announced");
  const QString not_current = PaymentCurrency::NotCurrentText();
  QTest::newRow("nothing") << After::kNothing << "$599.55" << true << QStringList{};
  QTest::newRow("typing in the amount")
      << After::kTypingInAmount << "$599.55" << false << QStringList{not_current};
  QTest::newRow("rate set") << After::kRateSet << "$599.55" << false << QStringList{not_current};
  QTest::newRow("years cleared")
      << After::kYearsCleared << "$599.55" << false << QStringList{not_current};
  // The report of the failure is what the user hears then.
  QTest::newRow("failed computation") << After::kFailure << "$599.55" << false << QStringList{};
  QTest::newRow("edited, then computed")
      << After::kNewComputation << "$665.30" << true
      << QStringList{not_current, QStringLiteral("Monthly Payment $665.30")};
}

void PaymentCurrencyTest::paymentIsMarkedWhenItNoLongerAnswers() {
  QFETCH(After, after);
  QFETCH(QString, shown);
  QFETCH(bool, current);
  QFETCH(QStringList, announced);
  Window window;
  window.ComputeSample();
  QCOMPARE(window.payment->payment(), QStringLiteral("$599.55"));
  const QPalette palette = window.form.palette();
  const QColor normal = palette.color(QPalette::Active, QPalette::WindowText);
  const QColor disabled = palette.color(QPalette::Disabled, QPalette::WindowText);
  QVERIFY2(normal != disabled, "the style draws disabled text as normal text");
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
  QCOMPARE(window.Description(), current ? QString() : PaymentCurrency::NotCurrentText());
  QCOMPARE(InkColour(window.payment), current ? normal : disabled);
  const std::vector<QString> messages = window.notice->messages;
  QCOMPARE(QStringList(messages.begin(), messages.end()), announced);

  // Whatever its marking, the payment copies as it is shown.
  window.payment->setFocus();
  window.payment->setSelection(0, int(window.payment->text().size()));
  QTest::keySequence(window.payment, QKeySequence::Copy);
  QCOMPARE(QGuiApplication::clipboard()->text(), shown);
}

void PaymentCurrencyTest::nothingIsMarkedBeforeThereIsAPayment_data() {
  QTest::addColumn<QString>("rate");
  QTest::addColumn<bool>("compute");
  QTest::newRow("an entry edited") << QStringLiteral("6") << false;
  QTest::newRow("a failed computation") << QStringLiteral("abc") << true;
}

void PaymentCurrencyTest::nothingIsMarkedBeforeThereIsAPayment() {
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

QTEST_MAIN(PaymentCurrencyTest)
#include "payment_currency_test.moc"
