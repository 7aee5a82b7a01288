// Form1 at the user's font: default fonts from 7 to 20 pt at the font DPI the
// run is given (QT_FONT_DPI, with high-DPI scaling off). Each control's text is
// measured against its box, and each control against the others.
#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtTest>

#include "calc/locale.h"
#include "tests/window/form_controls.h"
#include "window/error_reporter.h"
#include "window/main_window.h"
#include "window/payment_label.h"

using veltrane::Locale;
using veltrane::ui::Form1;
using veltrane::ui::PaymentLabel;

namespace {

QString Describe(const QWidget& control) {
  const QRect r = control.geometry();
  return control.objectName() +
         QStringLiteral(" (%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The size a line edit needs to show `text` whole, worked out as QLineEdit
// works out its own size hint: the text, its margins, then the style's frame.
QSize NeededForText(const QLineEdit& entry, const QString& text) {
  const QFontMetrics metrics(entry.font());
  constexpr int kHorizontalMargin = 2;  // QLineEdit's, each side of the text
  constexpr int kVerticalMargin = 1;
  const QMargins margins = entry.textMargins();
  const QSize contents(metrics.horizontalAdvance(text) + 2 * kHorizontalMargin + margins.left() +
                           margins.right() + 1,  // the cursor after the last character
                       metrics.height() + 2 * kVerticalMargin + margins.top() + margins.bottom());
  QStyleOptionFrame option;
  option.initFrom(&entry);
  option.rect = entry.rect();
  option.lineWidth =
      entry.hasFrame() ? entry.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &entry) : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  return entry.style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, &entry);
}

}  // namespace

class FontScaleTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void windowFollowsTheDefaultFont_data();
  void windowFollowsTheDefaultFont();

 private:
  qreal dpi_ = 96;
};

void FontScaleTest::initTestCase() {
  dpi_ = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
  QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
  // A run told to use a font DPI must have got it, or its rows test nothing new.
  if (qEnvironmentVariableIsSet("QT_FONT_DPI"))
    QCOMPARE(dpi_, qreal(qEnvironmentVariableIntValue("QT_FONT_DPI")));
  qInfo("font DPI %g", dpi_);
}

void FontScaleTest::windowFollowsTheDefaultFont_data() {
  QTest::addColumn<int>("point_size");
  QTest::addColumn<bool>("changed_while_open");
  for (int points = 7; points <= 20; ++points) QTest::addRow("%d pt", points) << points << false;
  // As a desktop's settings may change while the window is open.
  for (int points : {7, 14, 20}) QTest::addRow("%d pt, changed while open", points) << points << true;
}

void FontScaleTest::windowFollowsTheDefaultFont() {
  QFETCH(int, point_size);
  QFETCH(bool, changed_while_open);
  const QFont original = QApplication::font();
  const auto restore = qScopeGuard([&] {
    QApplication::setFont(original);
    QCoreApplication::processEvents();
  });
  QFont font = original;
  font.setPointSize(point_size);
  if (!changed_while_open) QApplication::setFont(font);

  veltrane::ui::testing::RecordingReporter reporter;
  Form1 form(Locale::FromName("en_US"), reporter);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  if (changed_while_open) {
    QApplication::setFont(font);
    QCoreApplication::processEvents();
  }
  auto* amount = form.findChild<QLineEdit*>("txtAmount");
  auto* rate = form.findChild<QLineEdit*>("txtRate");
  auto* years = form.findChild<QLineEdit*>("txtYears");
  auto* button = form.findChild<QPushButton*>("cmdComputePayment");
  auto* payment = form.findChild<PaymentLabel*>("lblPayment");
  QVERIFY(amount && rate && years && button && payment);
  amount->setText("100000");
  rate->setText("6");
  years->setText("30");
  button->click();
  QVERIFY2(reporter.messages.empty(),
           qPrintable(QStringList(reporter.messages.begin(), reporter.messages.end()).join('\n')));
  QCOMPARE(payment->payment(), QStringLiteral("$599.55"));

  // The layout was drawn for 9 pt at 96 DPI, a 12-pixel em; a larger em grows
  // every measure in proportion, a smaller one leaves the designed size.
  const qreal scale = std::max(1.0, point_size * dpi_ / 72 / 12);
  const QSize expected(qRound(439 * scale), qRound(147 * scale));
  QCOMPARE(form.size(), expected);
  QCOMPARE(form.minimumSize(), expected);
  QCOMPARE(form.maximumSize(), expected);
  for (QLineEdit* entry : {amount, rate, years}) {
    QVERIFY2(std::abs(entry->width() - 81 * scale) <= 1 && std::abs(entry->height() - 25 * scale) <= 1,
             qPrintable(Describe(*entry) + " is not the designed 81x25 in proportion"));
  }
  // The entries' and the result's 9.75 pt, 13 pixels at 96 DPI, grow alike.
  for (QWidget* control : {static_cast<QWidget*>(amount), static_cast<QWidget*>(rate),
                           static_cast<QWidget*>(years), static_cast<QWidget*>(payment)}) {
    const qreal pixels = control->font().pointSizeF() * dpi_ / 72;
    QVERIFY2(std::abs(pixels - 13 * scale) < 0.01, qPrintable(QStringLiteral("%1 draws at %2 px, not %3")
                                                                  .arg(control->objectName())
                                                                  .arg(pixels)
                                                                  .arg(13 * scale)));
  }
  if (scale == 1.0 && dpi_ == 96) QCOMPARE(amount->font().pointSizeF(), 9.75);

  const QList<QWidget*> controls = form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  QCOMPARE(controls.size(), 9);
  for (QWidget* control : controls) {
    QVERIFY2(form.rect().contains(control->geometry()),
             qPrintable(Describe(*control) + " leaves the window"));
    for (QWidget* other : controls) {
      if (other != control && control->geometry().intersects(other->geometry()))
        QFAIL(qPrintable(Describe(*control) + " overlaps " + Describe(*other)));
    }
  }

  // Each text whole in its box.
  for (QLineEdit* entry : {amount, rate, years}) {
    const QSize needed = NeededForText(*entry, entry->text());
    QVERIFY2(entry->width() >= needed.width() && entry->height() >= needed.height(),
             qPrintable(Describe(*entry) + QStringLiteral(" cuts \"%1\", which needs %2x%3")
                                               .arg(entry->text())
                                               .arg(needed.width())
                                               .arg(needed.height())));
  }
  QVERIFY2(button->width() >= button->sizeHint().width() && button->height() >= button->sizeHint().height(),
           qPrintable(Describe(*button) + " cuts its caption"));
  for (QLabel* caption : form.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    if (caption == payment) continue;
    QCOMPARE(caption->font().pointSize(), point_size);
    const bool whole = caption->wordWrap() ? caption->height() >= caption->heightForWidth(caption->width())
                                           : caption->width() >= caption->sizeHint().width() &&
                                                 caption->height() >= caption->sizeHint().height();
    QVERIFY2(whole, qPrintable(Describe(*caption) + " cuts \"" + caption->text() + "\""));
  }
  // The sample's payment on one line, inside its box.
  const QFontMetrics metrics(payment->font());
  QVERIFY2(metrics.horizontalAdvance(payment->payment()) <= payment->contentsRect().width(),
           qPrintable(Describe(*payment) + " is narrower than the payment"));
  const int needed = payment->heightForWidth(payment->width());
  QVERIFY2(needed < 2 * metrics.lineSpacing() && needed <= payment->height(),
           qPrintable(Describe(*payment) + QStringLiteral(" needs %1 px: not one line").arg(needed)));
}

QTEST_MAIN(FontScaleTest)
#include "font_scale_test.moc"
