// The result label with payments too wide for its box, and the payment
// dragged out of it.
#include <algorithm>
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

// U+200B marks a place where a line may break and takes no width. The label puts such marks in
// text() and leaves them out of payment(), so a comparison of the two strips them first.
constexpr QChar kZeroWidthSpace(0x200B);

// Where the label's text ends each line, in its characters, as Qt lays it
// out at the label's width.
QList<qsizetype> LineEnds(const QLabel& label) {
  QTextLayout layout(label.text(), label.font());
  QTextOption option(Qt::AlignHCenter);
  // WordWrap never splits a word that is too long, so a number wider than the box overflows its
  // line and shows up in the width check below.
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  QList<qsizetype> ends;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(label.width());
    // Ends are counted from the start of the whole text, break marks included, so they can index
    // label.text() directly.
    ends.append(line.textStart() + line.textLength());
    // Half a pixel is allowed for rounding. The -1 follows the end of the line it condemns and
    // cannot be mistaken for a real end, so callers look for it before using the list as
    // positions.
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
    // ChildAdded comes from the QObject constructor, when a qobject_cast to QDrag would still
    // fail. The child is kept unexamined, in a QPointer that turns null if it is deleted.
    if (event->type() == QEvent::ChildAdded) children_.append(static_cast<QChildEvent*>(event)->child());
    return false;
  }
  // By the time this is called the children are fully made, so the cast can tell drags from other
  // children. Deleted ones are null and fall out as well.
  QList<QDrag*> Drags() const {
    QList<QDrag*> drags;
    for (const QPointer<QObject>& child : children_)
      if (auto* drag = qobject_cast<QDrag*>(child.data())) drags.append(drag);
    return drags;
  }

 private:
  QList<QPointer<QObject>> children_;
};

// Delivers the event synchronously, so the widget has handled it on return. `buttons` is what is
// held down after the event: the left button for a press or a move, none for a release.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

}  // namespace

// Both tests drive the real window: they fill the three entries, click the button, require that
// nothing was reported, and then compare the label's text() as laid out with its payment(). Each
// row gets a fresh window, so no font, box or selection carries over from one row to the next.
class PaymentLabelTest : public QObject {
  Q_OBJECT

 private slots:
  void widePaymentsBreakBesideTheNumber_data();
  void widePaymentsBreakBesideTheNumber();
  void dragCarriesThePaymentAsComputed_data();
  void dragCarriesThePaymentAsComputed();
};

void PaymentLabelTest::widePaymentsBreakBesideTheNumber_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("amount");
  QTest::addColumn<QString>("rate");
  QTest::addColumn<QString>("years");
  QTest::addColumn<int>("box");       // designed width, px; 0: the window's own box and room
  QTest::addColumn<int>("room");      // width it may grow to
  QTest::addColumn<bool>("smaller");  // whether the payment needs a smaller font
  // The window's box, 81 px wide, may grow to 212 px. The widest payments:
  // the greatest amount paid back in one payment.
  const QString one_month = QStringLiteral("0.0833334");
  QTest::newRow("id_ID, Rp 1,000,000,000") << "id_ID"
                                           << "1000000000"
                                           << "6"
                                           << "30" << 0 << 0 << false;
  // Entries are typed as the row's locale writes them, hence the decimal comma here. The term is
  // 0.0833334 * 12 = 1.0000008 months, one payment, and at rate 0 no interest is added to it.
  QTest::newRow("id_ID, widest") << "id_ID"
                                 << "922337203685477"
                                 << "0"
                                 << "0,0833334" << 0 << 0 << false;
  // 360 payments without interest: 900,000,000,000,000 / 360 = 2,500,000,000,000 a month.
  QTest::newRow("en_US") << "en_US"
                         << "900000000000000"
                         << "0"
                         << "30" << 0 << 0 << false;
  QTest::newRow("en_US, widest") << "en_US"
                                 << "922337203685477"
                                 << "0" << one_month << 0 << 0 << false;
  QTest::newRow("de_DE, widest") << "de_DE"
                                 << "922337203685477"
                                 << "0"
                                 << "0,0833334" << 0 << 0 << false;
  QTest::newRow("de_DE negative") << "de_DE"
                                  << "-922337203685477"
                                  << "0"
                                  << "0,0833334" << 0 << 0 << false;
  QTest::newRow("de_CH") << "de_CH"
                         << "922337203685477"
                         << "0" << one_month << 0 << 0 << false;
  // Swedish and French group digits with spaces, so these two rows would show a line broken at a
  // group separator.
  QTest::newRow("sv_SE") << "sv_SE"
                         << "922337203685477"
                         << "0"
                         << "0,0833334" << 0 << 0 << false;
  QTest::newRow("fr_FR") << "fr_FR"
                         << "922337203685477"
                         << "0"
                         << "0,0833334" << 0 << 0 << false;
  // Indian grouping takes two digits at a time above the last three, 92,23,37,20,36,85,477: six
  // separators where groups of three need four.
  QTest::newRow("en_IN") << "en_IN"
                         << "922337203685477"
                         << "0" << one_month << 0 << 0 << false;
  QTest::newRow("ja_JP, no decimals") << "ja_JP"
                                      << "922337203685477"
                                      << "0" << one_month << 0 << 0 << false;
  QTest::newRow("ko_KR, no decimals") << "ko_KR"
                                      << "922337203685477"
                                      << "0" << one_month << 0 << 0 << false;
  // The years are typed in ASCII digits with the Arabic decimal separator, U+066B.
  QTest::newRow("ar_KW, three decimals") << "ar_KW"
                                         << "922337203685477"
                                         << "0" << QString::fromUtf8("0\u066B0833334") << 0 << 0 << false;
  QTest::newRow("ar_EG") << "ar_EG"
                         << "922337203685477"
                         << "0" << QString::fromUtf8("0\u066B0833334") << 0 << 0 << false;
  // Rooms too narrow for the number: a smaller font, never a break inside it.
  QTest::newRow("de_DE, 100 px") << "de_DE"
                                 << "922337203685477"
                                 << "0"
                                 << "0,0833334" << 81 << 100 << true;
  QTest::newRow("id_ID, 60 px") << "id_ID"
                                << "1000000000"
                                << "6"
                                << "30" << 40 << 60 << true;
  // Box and room are equally wide, so the label cannot widen and only a smaller font can make the
  // number fit.
  QTest::newRow("en_US, 20 px") << "en_US"
                                << "922337203685477"
                                << "0" << one_month << 20 << 20 << true;
  // A box narrow for the number that may grow to hold it.
  QTest::newRow("de_DE, 20 px growing") << "de_DE"
                                        << "922337203685477"
                                        << "0"
                                        << "0,0833334" << 20 << 200 << false;
}

void PaymentLabelTest::widePaymentsBreakBesideTheNumber() {
  QFETCH(QString, locale);
  QFETCH(QString, amount);
  QFETCH(QString, rate);
  QFETCH(QString, years);
  QFETCH(int, box);
  QFETCH(int, room);
  QFETCH(bool, smaller);
  const Locale in_locale = Locale::FromName(locale.toStdString());
  RecordingReporter reporter;
  Form1 form(in_locale, reporter);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  auto* label = form.findChild<PaymentLabel*>("lblPayment");
  auto* amount_entry = form.findChild<QLineEdit*>("txtAmount");
  auto* button = form.findChild<QPushButton*>("cmdComputePayment");
  QVERIFY(label && amount_entry && button);
  // Placed before the computation, so that the payment is fitted to this box. The height may grow
  // from 20 to 60 px, which leaves room for more lines.
  if (box != 0) label->Place(QRect(0, 0, box, 20), QRect(0, 0, room, 60));
  const QRect room_place = box != 0 ? QRect(0, 0, room, 60) : label->parentWidget()->rect();
  // The amount entry keeps the window's font, while the label's own may shrink, so the entry gives
  // the size to compare with.
  const double window_size = amount_entry->font().pointSizeF();
  amount_entry->setText(amount);
  form.findChild<QLineEdit*>("txtRate")->setText(rate);
  form.findChild<QLineEdit*>("txtYears")->setText(years);
  button->click();
  QVERIFY2(reporter.messages.empty(),
           qPrintable(QStringList(reporter.messages.begin(), reporter.messages.end()).join('\n')));

  const QString payment = label->payment();
  const QString shown = label->text();
  QCOMPARE(QString(shown).remove(kZeroWidthSpace), payment);
  // heightForWidth counts the wrapped lines at the present width; a label lower than that would
  // hide the last of them.
  QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(payment + " is cut"));
  QVERIFY2(room_place.contains(label->geometry()), qPrintable(payment + " is out of its room"));
  const QList<qsizetype> ends = LineEnds(*label);
  QVERIFY2(!ends.contains(-1), qPrintable(payment + ": a line is wider than the box"));
  // Each break between the currency and the number: digits on one side only.
  const auto has_digit = [](const QString& text) {
    // isDigit accepts the decimal digits of any script, so Arabic-Indic digits count too.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
  };
  // The last end is the end of the text and no break, so it is left out; a payment on one line has
  // nothing to check.
  for (qsizetype i = 0; i + 1 < ends.size(); ++i) {
    const QString before = shown.left(ends[i]).remove(kZeroWidthSpace);
    const QString after = shown.mid(ends[i]).remove(kZeroWidthSpace);
    // "1.000,00" over "€" passes, as only the upper line has digits; "1." over "000,00 €" fails.
    QVERIFY2(
        !(has_digit(before) && has_digit(after)),
        qPrintable(
            QStringLiteral("%1 breaks inside its number: \"%2\" over \"%3\"").arg(payment, before, after)));
  }
  QCOMPARE(label->font().pointSizeF() < window_size, smaller);

  // The next payment, once the entries are typed again (the one shown
  // struck through meanwhile), is in the window's font where it fits the box.
  if (box != 0 && box < 81) return;
  // Only the 81 px boxes and the window's own get this far. Rate and years stay as the row set
  // them, so at rate 0 over one month the payment is just 100.
  amount_entry->setText("100");
  button->click();
  // Equality, not merely a larger size: a font shrunk for the wide payment must be fully restored.
  QCOMPARE(label->font().pointSizeF(), window_size);
}

void PaymentLabelTest::dragCarriesThePaymentAsComputed_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("amount");
  QTest::addColumn<QString>("years");
  // The rate is 0 for every row, so the samples come to 100000 / 360 = 277.78.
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
  // The length is that of text(), not payment(): with break marks in it the shown text is longer,
  // and a shorter selection would drag only part of it.
  label->setSelection(0, int(label->text().size()));
  // The middle of the first line, half a text height below the top. The press has to land on
  // selected text, as elsewhere it would begin a new selection instead of a drag.
  const QPoint on_text(label->width() / 2, QFontMetrics(label->font()).height() / 2);
  DragCatcher catcher(label);
  SendMouse(label, QEvent::MouseButtonPress, on_text, Qt::LeftButton);
  // The first move covers exactly the drag distance and the later ones two to four times that, so
  // the threshold is passed even where it must be exceeded.
  for (int step = 1; step <= 4; ++step)
    SendMouse(label, QEvent::MouseMove, on_text + QPoint(0, step * QApplication::startDragDistance()),
              Qt::LeftButton);
  SendMouse(label, QEvent::MouseButtonRelease, on_text, Qt::NoButton);
  const QList<QDrag*> drags = catcher.Drags();
  QVERIFY2(!drags.isEmpty(), "no drag started");
  for (const QDrag* drag : drags) {
    QVERIFY(drag->mimeData() != nullptr);
    // The selection included any break marks; the dragged text must not.
    QCOMPARE(drag->mimeData()->text(), payment);
  }
  // The moves after the one that started the drag must not start another.
  QCOMPARE(drags.size(), 1);
  // The mime data belongs to its drag, so it is used here before control returns to the event
  // loop, where the drag may be deleted.
  const QMimeData* data = drags.front()->mimeData();

  // Dropped into the emptied amount, it reads back as the amount it shows.
  amount_entry->clear();
  const QPoint inside = amount_entry->rect().center();
  // A drop follows an accepted enter, as in a real drag. The copy action leaves the label's text
  // where it is.
  QDragEnterEvent enter(inside, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(amount_entry, &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent drop(inside, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(amount_entry, &drop);
  // The currency sign and any no-break space arrive in the entry unchanged.
  QCOMPARE(amount_entry->text(), payment);
  // A whole number reads the same in both locales and replaces the one-month term of the wrapped
  // row.
  form.findChild<QLineEdit*>("txtYears")->setText("1");
  button->click();
  // An amount that could not be read, such as "277,78 €" with its sign, would have left a message
  // here.
  QVERIFY2(reporter.messages.empty(),
           qPrintable(QStringList(reporter.messages.begin(), reporter.messages.end()).join('\n')));
}

// Supplies main() with a QApplication and runs each test once for every row of its _data slot. The
// .moc include after it is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(PaymentLabelTest)
#include "payment_label_test.moc"
