// The result label with payments too wide for its box, and the payment
// dragged out of it.
#include <cmath>
#include <string>

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTextLayout>
#include <QtTest>

#include "calc/locale.h"
#include "calc/payment.h"
#include "tests/window/form_controls.h"
#include "window/error_reporter.h"
#include "window/layout_scale.h"
#include "window/main_window.h"
#include "window/payment_label.h"

using veltrane::Locale;
using veltrane::ui::Form1;
using veltrane::ui::PaymentLabel;

using veltrane::ui::testing::RecordingReporter;

namespace {

constexpr QChar kZeroWidthSpace(0x200B);

// Where the label's text ends each line, in its characters, as Qt lays it
// out at the label's width.
QList<qsizetype> LineEnds(const QLabel& label) {
  QTextLayout layout(label.text(), label.font());
  QTextOption option(Qt::AlignHCenter);
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  QList<qsizetype> ends;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(label.width());
    ends.append(line.textStart() + line.textLength());
    if (line.naturalTextWidth() > label.width() + 0.5) ends.append(-1);  // a line wider than the box
  }
  layout.endLayout();
  return ends;
}

// Keeps the drags a widget starts: QDrag objects are made as its children.
// A child is announced before it is fully made, so it is told apart later.
class DragCatcher final : public QObject {
 public:
  explicit DragCatcher(QObject* source) { source->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ChildAdded) children_.append(static_cast<QChildEvent*>(event)->child());
    return false;
  }
  QList<QDrag*> Drags() const {
    QList<QDrag*> drags;
    for (const QPointer<QObject>& child : children_)
      if (auto* drag = qobject_cast<QDrag*>(child.data())) drags.append(drag);
    return drags;
  }

 private:
  QList<QPointer<QObject>> children_;
};

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

}  // namespace

class PaymentLabelTest : public QObject {
  Q_OBJECT

 private slots:
  void widePaymentsBreakBetweenGroups_data();
  void widePaymentsBreakBetweenGroups();
  void dragCarriesThePaymentAsComputed_data();
  void dragCarriesThePaymentAsComputed();
};

void PaymentLabelTest::widePaymentsBreakBetweenGroups_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("amount");
  QTest::addColumn<QString>("years");
  QTest::addColumn<int>("box");              // designed width, px; 0: the window's own box and room
  QTest::addColumn<int>("room");             // width it may grow to
  QTest::addColumn<bool>("inside_a_group");  // whether some group alone is wider than the box
  // The window's box, 81 px wide, may grow to 212 px.
  QTest::newRow("en_US") << "en_US"
                         << "900000000000000"
                         << "30" << 0 << 0 << false;
  QTest::newRow("de_DE") << "de_DE"
                         << "922337203685477"
                         << "0,0833334" << 0 << 0 << false;
  QTest::newRow("de_DE negative") << "de_DE"
                                  << "-922337203685477"
                                  << "0,0833334" << 0 << 0 << false;
  QTest::newRow("de_CH") << "de_CH"
                         << "922337203685477"
                         << "0.0833334" << 0 << 0 << false;
  QTest::newRow("sv_SE") << "sv_SE"
                         << "922337203685477"
                         << "0,0833334" << 0 << 0 << false;
  QTest::newRow("fr_FR") << "fr_FR"
                         << "922337203685477"
                         << "0,0833334" << 0 << 0 << false;
  QTest::newRow("en_IN") << "en_IN"
                         << "922337203685477"
                         << "0.0833334" << 0 << 0 << false;
  QTest::newRow("ja_JP") << "ja_JP"
                         << "922337203685477"
                         << "0.0833334" << 0 << 0 << false;
  QTest::newRow("ar_EG") << "ar_EG"
                         << "922337203685477" << QString::fromUtf8("0\u066B0833334") << 0 << 0 << false;
  // Boxes too narrow for one group: there alone it breaks inside.
  QTest::newRow("de_DE, 40 px") << "de_DE"
                                << "922337203685477"
                                << "0,0833334" << 40 << 40 << true;
  QTest::newRow("en_US, 20 px") << "en_US"
                                << "922337203685477"
                                << "0.0833334" << 20 << 20 << true;
  // A box narrow for the groups that may grow to hold them: no group breaks.
  QTest::newRow("de_DE, 20 px growing") << "de_DE"
                                        << "922337203685477"
                                        << "0,0833334" << 20 << 200 << false;
}

void PaymentLabelTest::widePaymentsBreakBetweenGroups() {
  QFETCH(QString, locale);
  QFETCH(QString, amount);
  QFETCH(QString, years);
  QFETCH(int, box);
  QFETCH(int, room);
  QFETCH(bool, inside_a_group);
  const Locale in_locale = Locale::FromName(locale.toStdString());
  RecordingReporter reporter;
  Form1 form(in_locale, reporter);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  auto* label = form.findChild<PaymentLabel*>("lblPayment");
  QVERIFY(label != nullptr);
  if (box != 0) label->Place(QRect(0, 0, box, 20), QRect(0, 0, room, 400));
  form.findChild<QLineEdit*>("txtAmount")->setText(amount);
  form.findChild<QLineEdit*>("txtRate")->setText("0");
  form.findChild<QLineEdit*>("txtYears")->setText(years);
  form.findChild<QPushButton*>("cmdComputePayment")->click();
  QVERIFY2(reporter.messages.empty(),
           qPrintable(QStringList(reporter.messages.begin(), reporter.messages.end()).join('\n')));

  const QString payment = label->payment();
  const QString separator = QString::fromStdU32String(in_locale.money_symbols().group_separator);
  QVERIFY2(payment.contains(separator), qPrintable(payment + " has no group separator"));
  QString shown = label->text();
  QCOMPARE(QString(shown).remove(kZeroWidthSpace), payment);
  QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(payment + " is cut"));

  const QList<qsizetype> ends = LineEnds(*label);
  QVERIFY2(!ends.contains(-1), qPrintable(payment + ": a line is wider than the box"));
  QVERIFY2(ends.size() > 1, qPrintable(payment + " should need more than one line"));
  // Each break: right after a group separator between two digits, or inside
  // a group wider than the box.
  const QFontMetricsF metrics(label->font());
  bool broke_inside = false;
  for (qsizetype i = 0; i + 1 < ends.size(); ++i) {
    const QString before = shown.left(ends[i]).remove(kZeroWidthSpace);
    const QString after = shown.mid(ends[i]).remove(kZeroWidthSpace);
    if (before.endsWith(separator) && before.chopped(separator.size()).back().isDigit() &&
        after.front().isDigit())
      continue;
    // The piece broken: from the separator before the break to the one after it.
    const qsizetype from = before.lastIndexOf(separator);
    const qsizetype start = from == -1 ? 0 : from + separator.size();
    qsizetype end = after.indexOf(separator);
    end = end == -1 ? after.size() : end + separator.size();
    const QString piece = before.mid(start) + after.left(end);
    QVERIFY2(metrics.horizontalAdvance(piece) > label->width(),
             qPrintable(QStringLiteral("%1 breaks inside \"%2\", which fits its %3 px")
                            .arg(payment, piece)
                            .arg(label->width())));
    broke_inside = true;
  }
  QCOMPARE(broke_inside, inside_a_group);
}

void PaymentLabelTest::dragCarriesThePaymentAsComputed_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("amount");
  QTest::addColumn<QString>("years");
  QTest::newRow("en_US sample") << "en_US"
                                << "100000"
                                << "30";
  // A no-break space before the euro sign, and lines broken with marks.
  QTest::newRow("de_DE sample") << "de_DE"
                                << "100000"
                                << "30";
  QTest::newRow("de_DE wrapped") << "de_DE"
                                 << "922337203685477"
                                 << "0,0833334";
}

void PaymentLabelTest::dragCarriesThePaymentAsComputed() {
  QFETCH(QString, locale);
  QFETCH(QString, amount);
  QFETCH(QString, years);
  RecordingReporter reporter;
  Form1 form(Locale::FromName(locale.toStdString()), reporter);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  auto* label = form.findChild<PaymentLabel*>("lblPayment");
  auto* amount_entry = form.findChild<QLineEdit*>("txtAmount");
  auto* button = form.findChild<QPushButton*>("cmdComputePayment");
  QVERIFY(label && amount_entry && button);
  amount_entry->setText(amount);
  form.findChild<QLineEdit*>("txtRate")->setText("0");
  form.findChild<QLineEdit*>("txtYears")->setText(years);
  button->click();
  QVERIFY2(reporter.messages.empty(),
           qPrintable(QStringList(reporter.messages.begin(), reporter.messages.end()).join('\n')));
  const QString payment = label->payment();

  // Select it all, press on it and move as far as a drag needs.
  label->setFocus(Qt::MouseFocusReason);
  label->setSelection(0, int(label->text().size()));
  const QPoint on_text(label->width() / 2, QFontMetrics(label->font()).height() / 2);
  DragCatcher catcher(label);
  SendMouse(label, QEvent::MouseButtonPress, on_text, Qt::LeftButton);
  for (int step = 1; step <= 4; ++step)
    SendMouse(label, QEvent::MouseMove, on_text + QPoint(0, step * QApplication::startDragDistance()),
              Qt::LeftButton);
  SendMouse(label, QEvent::MouseButtonRelease, on_text, Qt::NoButton);
  const QList<QDrag*> drags = catcher.Drags();
  QVERIFY2(!drags.isEmpty(), "no drag started");
  for (const QDrag* drag : drags) {
    QVERIFY(drag->mimeData() != nullptr);
    QCOMPARE(drag->mimeData()->text(), payment);
  }
  QCOMPARE(drags.size(), 1);
  const QMimeData* data = drags.front()->mimeData();

  // Dropped into the emptied amount, it reads back as the amount it shows.
  amount_entry->clear();
  const QPoint inside = amount_entry->rect().center();
  QDragEnterEvent enter(inside, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(amount_entry, &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent drop(inside, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(amount_entry, &drop);
  QCOMPARE(amount_entry->text(), payment);
  form.findChild<QLineEdit*>("txtYears")->setText("1");
  button->click();
  QVERIFY2(reporter.messages.empty(),
           qPrintable(QStringList(reporter.messages.begin(), reporter.messages.end()).join('\n')));
}

QTEST_MAIN(PaymentLabelTest)
#include "payment_label_test.moc"
