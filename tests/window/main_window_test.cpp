// Form1's wiring: layout, focus, the Compute command and its error reports.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "calc/locale.h"
#include "tests/window/form_controls.h"
#include "window/application.h"
#include "window/error_reporter.h"
#include "window/layout_scale.h"
#include "window/main_window.h"
#include "window/payment_label.h"

using veltrane::Locale;
using veltrane::ui::ErrorReporter;
using veltrane::ui::Form1;
using veltrane::ui::PaymentLabel;
using veltrane::ui::testing::FindControl;
using veltrane::ui::testing::FormControls;
using veltrane::ui::testing::RecordingReporter;
using veltrane::ui::testing::ShowActive;

namespace {

// Built on the first call and kept until the program ends, so a form given this reference never
// outlives the locale it was made with.
const Locale& EnUs() {
  static const Locale locale = Locale::FromName("en_US");
  return locale;
}
const Locale& DeDe() {
  static const Locale locale = Locale::FromName("de_DE");
  return locale;
}

// The controls the tests reach by name, and the kind each must be.
struct NamedControl {
  // The object name, as `findChild` looks it up.
  const char* name;
  // A class name as `QObject::inherits` compares it, so a class in a namespace needs its qualified
  // name. A class derived from the named one passes too.
  const char* kind;
};
// `nothingOverlapsAtDefaultFontSizes` expects nine direct children in the window, the same number
// as the rows here, so a control added to the form needs a row here and a new count there.
constexpr NamedControl kNamedControls[] = {{"txtAmount", "QLineEdit"},
                                           {"txtRate", "QLineEdit"},
                                           {"txtYears", "QLineEdit"},
                                           {"cmdComputePayment", "QPushButton"},
                                           {"lblPayment", "veltrane::ui::PaymentLabel"},
                                           {"Label1", "QLabel"},
                                           {"Label2", "QLabel"},
                                           {"Label3", "QLabel"},
                                           {"Label4", "QLabel"}};

// A window with its controls, shown and active. MainWindowTest::init() has
// checked before each test that a window opens active with all of them, so
// the lookups here do not fail.
struct Window : FormControls {
  // Records the reports in memory instead of showing them. A test that opens a window this way can
  // provoke an error without a message box blocking it.
  explicit Window(const Locale& locale) : Window(locale, std::make_unique<RecordingReporter>()) {}
  // For a test that needs another reporter. `recorded()` must not be called on such a window
  // unless the reporter really is a `RecordingReporter`.
  Window(const Locale& locale, std::unique_ptr<ErrorReporter> used_reporter)
      : reporter(std::move(used_reporter)), form(locale, *reporter) {
    // The form is shown first and its controls are looked up in the body, because the
    // `FormControls` base is constructed before `form` exists and cannot search it by itself.
    ShowActive(form);
    FindIn(form);
  }
  // Reaches a control by name as the type the test needs: `QLabel` to read a caption's size hint,
  // plain `QWidget` where the font is enough.
  template <typename T>
  T* Find(const char* name) {
    return FindControl<T>(form, name);
  }
  // The cast is unchecked. It holds for windows made with the one-argument constructor, which
  // creates the `RecordingReporter` itself.
  RecordingReporter& recorded() { return static_cast<RecordingReporter&>(*reporter); }

  // Must stay declared before `form`. Members are constructed in this order and destroyed in
  // reverse, so the reporter exists when the form receives it and is still there while the form is
  // torn down.
  std::unique_ptr<ErrorReporter> reporter;
  Form1 form;
};

// Renders a rectangle for failure messages: the place of the years entry reads "(128,96 81x25)".
QString Describe(const QRect& r) {
  return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A place of the layout as drawn in `form`: at the designed font the window is
// 439 pixels wide and every place exact; for a larger font it grows in
// proportion, and rounding may move a scaled edge by a pixel.
struct Layout {
  // Dividing by 439.0 keeps the fraction; an integer division would turn 527 / 439 into 1. The
  // scale comes from the width alone and serves vertical places as well. At exactly 439 pixels the
  // slack is 0, so comparisons are exact.
  explicit Layout(const QWidget& form) : scale(form.width() / 439.0), slack(form.width() == 439 ? 0 : 1) {}
  // In a window 527 pixels wide the scale is about 1.2, so the designed width 145 becomes 174.07
  // and is rounded to 174.
  int At(int designed) const { return qRound(designed * scale); }
  // With the slack of a grown window, a designed 145 that scales to 174 accepts 173 to 175. At the
  // designed size it accepts 145 alone.
  bool Near(int actual, int designed) const { return std::abs(actual - At(designed)) <= slack; }
  double scale;
  int slack;
};

}  // namespace

// Qt Test runs the private slots in turn, and a slot ending in `_data` supplies the rows for the
// slot named before the suffix. A failed QVERIFY or QCOMPARE returns from the slot at once, so
// later lines may rely on what was checked before them. The tests make their own windows, but the
// application font, the clipboard and the application's description are shared by the whole
// process and outlast a test.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Before each test: a missing control fails the test here instead of
  // crashing it later.
  void init();
  void applicationHasItsNameVersionAndIcon();
  void windowIsFixedWithTitleAndIcon();
  void controlsHaveTheirPlaces_data();
  void controlsHaveTheirPlaces();
  void buttonKeepsItsPlaceOrGrowsToItsCaption_data();
  void buttonKeepsItsPlaceOrGrowsToItsCaption();
  void captionsEndAtTheirEdges_data();
  void captionsEndAtTheirEdges();
  void entriesAndResultUseTheEntryFont();
  void entryFontAsksForTheDesignedFaceWhereInstalled_data();
  void entryFontAsksForTheDesignedFaceWhereInstalled();
  void entriesCarryTheirCaptionsForScreenReaders();
  void tabGoesRoundEntriesAndButton();
  void computeShowsPaymentInLocale_data();
  void computeShowsPaymentInLocale();
  void twoClicksWriteTheSameCaption();
  void changedEntryReplacesTheResult();
  void enterAndEscComputeNothing_data();
  void enterAndEscComputeNothing();
  void keysOnTheFocusedButton_data();
  void keysOnTheFocusedButton();
  void errorKeepsEverythingAndMovesFocus_data();
  void errorKeepsEverythingAndMovesFocus();
  void errorIsShownInARealMessageBox();
  void widePaymentWrapsAndCopiesExactly();
  void largePaymentsAreNeverCut_data();
  void largePaymentsAreNeverCut();
  void nothingOverlapsAtDefaultFontSizes_data();
  void nothingOverlapsAtDefaultFontSizes();
};

// Opens its own form rather than a `Window`, whose constructor already relies on what is checked
// here. Qt Test also calls this before each data row, and a failure here keeps the test itself
// from running.
void MainWindowTest::init() {
  // Declared before the form that is given it, so that it is destroyed after the form.
  RecordingReporter reporter;
  Form1 form(EnUs(), reporter);
  form.show();
  form.activateWindow();
  QVERIFY2(QTest::qWaitForWindowActive(&form), "the window did not become active");
  for (const NamedControl& control : kNamedControls) {
    // Searches for a plain `QObject`, so that a control of the wrong class is found and reported
    // with its real class instead of being called missing.
    const QObject* child = form.findChild<QObject*>(QString::fromLatin1(control.name));
    QVERIFY2(child != nullptr, qPrintable(QStringLiteral("Form1 has no %1").arg(control.name)));
    QVERIFY2(child->inherits(control.kind),
             qPrintable(QStringLiteral("%1 is a %2, not a %3")
                            .arg(control.name, child->metaObject()->className(), control.kind)));
  }
}

void MainWindowTest::applicationHasItsNameVersionAndIcon() {
  // The test has to call this itself: QTEST_MAIN creates the application object but knows none of
  // these values. They are set for the process and stay in place for the tests that follow.
  veltrane::ui::DescribeApplication();
  QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Veltrane"));
  QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.00"));  // project 1.0.0.0
  QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.veltrane.Veltrane"));
  QVERIFY(!QApplication::windowIcon().isNull());
}

void MainWindowTest::windowIsFixedWithTitleAndIcon() {
  Window window(EnUs());
  QCOMPARE(window.form.objectName(), QStringLiteral("Form1"));
  QCOMPARE(window.form.windowTitle(), QStringLiteral("Veltrane"));
  // 6585 x 2205 twips at 15 twips a pixel, and it cannot be resized.
  QCOMPARE(window.form.size(), QSize(439, 147));
  // Both limits are compared as well as the current size, because a window keeps its size against
  // the user only where minimum and maximum are equal.
  QCOMPARE(window.form.minimumSize(), QSize(439, 147));
  QCOMPARE(window.form.maximumSize(), QSize(439, 147));
  // Asks the icon which sizes it holds. `pixmap()` alone would not show that both are there, since
  // it can scale another image down to the requested size.
  const QList<QSize> sizes = window.form.windowIcon().availableSizes();
  QVERIFY2(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(32, 32)),
           "the window icon needs its 16x16 and 32x32 images");
  // A listed size says nothing about the image behind it; this makes the icon deliver one.
  QVERIFY(!window.form.windowIcon().pixmap(QSize(16, 16)).isNull());
}

// The three entries share the left edge 128 and the width 81, so they end at 209, and they follow
// each other 40 pixels apart. In twips the left edge is 1920, and 1920 / 15 = 128.
void MainWindowTest::controlsHaveTheirPlaces_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<QString>("text");
  // The layout's twips divided by 15.
  QTest::newRow("txtYears") << "txtYears"
                            << "QLineEdit" << QRect(128, 96, 81, 25) << "";
  QTest::newRow("txtRate") << "txtRate"
                           << "QLineEdit" << QRect(128, 56, 81, 25) << "";
  QTest::newRow("txtAmount") << "txtAmount"
                             << "QLineEdit" << QRect(128, 16, 81, 25) << "";
  QTest::newRow("lblPayment") << "lblPayment"
                              << "QLabel" << QRect(272, 48, 81, 33) << "";
}

void MainWindowTest::controlsHaveTheirPlaces() {
  QFETCH(QString, name);
  QFETCH(QString, kind);
  QFETCH(QRect, geometry);
  QFETCH(QString, text);
  Window window(EnUs());
  auto* control = window.form.findChild<QWidget*>(name);
  QVERIFY2(control != nullptr, qPrintable(name + " is missing"));
  // "QLabel" also accepts the payment label, because `inherits` follows the base classes. `init()`
  // is where its exact class is required.
  QVERIFY2(control->inherits(kind.toLatin1().constData()), qPrintable(name + " is not a " + kind));
  QCOMPARE(control->geometry(), geometry);
  // Reading the text as a property works for line edits and labels alike, so one line serves the
  // rows of both kinds. Before anything is typed or computed it is empty.
  QCOMPARE(control->property("text").toString(), text);
}

// The sizes are meant to reach both outcomes of the test: a caption that fits the designed 145x25
// button and one that needs more room. Which of the two a row reaches is decided in the test from
// the size hint, since the same point size measures differently from one desktop font to another.
void MainWindowTest::buttonKeepsItsPlaceOrGrowsToItsCaption_data() {
  QTest::addColumn<int>("point_size");
  QTest::newRow("6 pt, the caption fits") << 6;
  QTest::newRow("9 pt") << 9;
  QTest::newRow("11 pt") << 11;
}

void MainWindowTest::buttonKeepsItsPlaceOrGrowsToItsCaption() {
  QFETCH(int, point_size);
  const QFont original = QApplication::font();
  QFont font = original;
  font.setPointSize(point_size);
  // Set before the window is created, so that the form is laid out with this font from the start.
  // The opposite order, a change under an open window, is covered by
  // `nothingOverlapsAtDefaultFontSizes`.
  QApplication::setFont(font);
  // Restores the font even when a failed check returns early; otherwise the later tests would
  // measure with the wrong one. The window is declared after the guard and so is gone before the
  // font changes back.
  const auto restore = qScopeGuard([&] { QApplication::setFont(original); });
  Window window(EnUs());
  QPushButton* button = window.button;
  QCOMPARE(button->text(), QStringLiteral("Compute Monthly Payment"));
  // The size the button asks for with this font and style. It decides which of the two outcomes
  // applies, so the test needs no fixed text widths.
  const QSize wanted = button->sizeHint();
  const Layout layout(window.form);
  const QRect place = button->geometry();
  // Both dimensions have to fit, compared with the designed size in the window's own scale. In
  // that case the button must keep its designed place, and none of the rules for a grown button
  // apply.
  if (wanted.width() <= layout.At(145) && wanted.height() <= layout.At(25)) {
    // 3600, 1440, 2175, 375 twips
    QVERIFY2(layout.Near(place.x(), 240) && layout.Near(place.y(), 96) && layout.Near(place.width(), 145) &&
                 layout.Near(place.height(), 25),
             qPrintable(Describe(place)));
    return;
  }
  // Its caption's size, and at least the designed size.
  QVERIFY2(place.width() >= wanted.width() && place.height() >= wanted.height() &&
               std::abs(place.width() - std::max(wanted.width(), layout.At(145))) <= layout.slack &&
               std::abs(place.height() - std::max(wanted.height(), layout.At(25))) <= layout.slack,
           qPrintable(Describe(place) + " for a caption of " + QString::number(wanted.width()) + "x" +
                      QString::number(wanted.height())));
  // A grown button keeps its designed top edge, so added height goes downwards.
  QVERIFY(layout.Near(place.y(), 96));
  // About its designed centre, but clear of the years entry and the window's edge.
  const int years_right = window.years->geometry().right() + 1;
  // At the designed scale the button has to lie between 209 + 9 = 218 and 439 - 9 = 430, which
  // leaves at most 212 pixels for it.
  QVERIFY2(place.x() >= years_right + layout.At(9) - layout.slack &&
               place.right() + 1 <= window.form.width() - layout.At(9) + layout.slack,
           qPrintable(Describe(place)));
  // The designed button spans columns 240 to 384, whose centre is 312. Grown to 170 pixels it can
  // stay centred, starting near 227. At 200 pixels it would start near 212, short of the limit of
  // 218, so it starts at 218 instead and its centre moves right. Either position is accepted.
  QVERIFY2(std::abs(place.center().x() - layout.At(312)) <= 1 + layout.slack ||
               std::abs(place.x() - (years_right + layout.At(9))) <= layout.slack,
           qPrintable(Describe(place)));
}

// `edge` is the side that must stay put when the caption's width changes: the right side where
// `right_anchored` is true, the left side otherwise. The tops 16, 56 and 96 are those of the
// entries beside the captions.
void MainWindowTest::captionsEndAtTheirEdges_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<bool>("right_anchored");
  QTest::addColumn<int>("edge");
  QTest::addColumn<int>("top");
  // Three captions end at 1785 twips; "Monthly Payment" starts at 4080.
  QTest::newRow("Label1") << "Label1"
                          << "Loan Amount" << true << 119 << 16;
  QTest::newRow("Label2") << "Label2"
                          << "Annual Rate" << true << 119 << 56;
  QTest::newRow("Label3") << "Label3"
                          << "Number of Years" << true << 119 << 96;
  QTest::newRow("Label4") << "Label4"
                          << "Monthly Payment" << false << 272 << 24;
}

void MainWindowTest::captionsEndAtTheirEdges() {
  QFETCH(QString, name);
  QFETCH(QString, caption);
  QFETCH(bool, right_anchored);
  QFETCH(int, edge);
  QFETCH(int, top);
  Window window(EnUs());
  auto* label = window.form.findChild<QLabel*>(name);
  QVERIFY2(label != nullptr, qPrintable(name + " is missing"));
  QCOMPARE(label->text(), caption);
  const QRect place = label->geometry();
  // Uses x plus width rather than `right()`, which would give 118 for a caption ending at 119. A
  // caption 70 pixels wide therefore has to start at 49.
  QCOMPARE(right_anchored ? place.x() + place.width() : place.x(), edge);
  QCOMPARE(place.y(), top);
  // The label is exactly as large as its text needs. A wider one could end at the right edge while
  // its text did not.
  QCOMPARE(place.size(), label->sizeHint());
  QCOMPARE(label->focusPolicy(), Qt::NoFocus);
}

void MainWindowTest::entriesAndResultUseTheEntryFont() {
  Window window(EnUs());
  for (QWidget* control : {static_cast<QWidget*>(window.amount), static_cast<QWidget*>(window.rate),
                           static_cast<QWidget*>(window.years), static_cast<QWidget*>(window.payment)}) {
    // The payment is checked along with the entries, as it is drawn in their font and not in that
    // of the captions.
    const QFont font = control->font();
    // MS Sans Serif, or where it is not installed the face that stands in for it.
    QVERIFY2(font.families() == veltrane::ui::EntryFontFamilies(QFontDatabase::families()),
             qPrintable(control->objectName() + " does not ask for the entry font's families"));
    // Read with `pointSizeF()`, because `pointSize()` is a whole number and could not tell 9.75
    // from 10.
    QCOMPARE(font.pointSizeF(), 9.75);
    QCOMPARE(font.weight(), QFont::Normal);
    QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
  }
  for (const char* name : {"cmdComputePayment", "Label1", "Label2", "Label3", "Label4"})
    QVERIFY2(window.Find<QWidget>(name)->font() == QApplication::font(),
             qPrintable(QString::fromLatin1(name) + " should use the desktop's font"));
}

// The installed families are passed in as a list, so the choice can be tested without depending on
// the fonts of the machine that runs the test.
void MainWindowTest::entryFontAsksForTheDesignedFaceWhereInstalled_data() {
  QTest::addColumn<QStringList>("installed");
  QTest::addColumn<QStringList>("asked");
  const QStringList designed{QStringLiteral("MS Sans Serif"), QStringLiteral("sans-serif")};
  const QStringList stand_in{QStringLiteral("Sans Serif")};
  QTest::newRow("installed") << QStringList{"DejaVu Sans", "MS Sans Serif", "Sans Serif"} << designed;
  // Family names are matched without regard to case, and the answer keeps the designed spelling
  // rather than the installed one.
  QTest::newRow("installed, named otherwise") << QStringList{"ms sans serif", "Sans Serif"} << designed;
  QTest::newRow("missing: the stand-in at once")
      << QStringList{"DejaVu Sans", "Sans Serif", "Serif"} << stand_in;
  // With neither name in the list the designed families are still asked for, and the generic
  // "sans-serif" at their end leaves the choice to the font system.
  QTest::newRow("missing, and no stand-in by that name") << QStringList{"DejaVu Sans"} << designed;
}

void MainWindowTest::entryFontAsksForTheDesignedFaceWhereInstalled() {
  QFETCH(QStringList, installed);
  QFETCH(QStringList, asked);
  QCOMPARE(veltrane::ui::EntryFontFamilies(installed), asked);
}

void MainWindowTest::entriesCarryTheirCaptionsForScreenReaders() {
  Window window(EnUs());
  QCOMPARE(window.amount->accessibleName(), QStringLiteral("Loan Amount"));
  QCOMPARE(window.rate->accessibleName(), QStringLiteral("Annual Rate"));
  QCOMPARE(window.years->accessibleName(), QStringLiteral("Number of Years"));

  // The change is announced with a NameChanged event, which the offscreen
  // platform has no bridge to pass on; what a screen reader then reads is this.
  window.Type("100000", "6", "30");
  window.Click();
  // The accessible name of the payment is the amount itself, not the caption "Monthly Payment", so
  // it has to change with each new result.
  QCOMPARE(window.payment->accessibleName(), QStringLiteral("$599.55"));
}

void MainWindowTest::tabGoesRoundEntriesAndButton() {
  Window window(EnUs());
  QCOMPARE(QApplication::focusWidget(), window.amount);
  // Starting from the amount, four Tabs come back to it, and the fifth shows that the round begins
  // again. The last stop, the rate, is also where the Backtab below starts.
  const std::vector<QWidget*> order = {window.rate, window.years, window.button, window.amount, window.rate};
  for (QWidget* expected : order) {
    // The key goes to whichever widget has the focus at that moment, as a real key press would.
    // The target changes with each step.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), expected);
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  QCOMPARE(QApplication::focusWidget(), window.amount);
  // The payment is left out of the Tab order but can still take the focus by mouse, which is
  // needed to select and copy it.
  QCOMPARE(window.payment->focusPolicy() & Qt::TabFocus, 0);
}

// 6 % a year is 0.5 % a month, and 30 years are 360 payments: 100000 * 0.005 / (1 - 1.005^-360) is
// about 599.55. The German rows expect a decimal comma and a no-break space before the euro sign.
void MainWindowTest::computeShowsPaymentInLocale_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("amount");
  QTest::addColumn<QString>("payment");
  QTest::newRow("en_US") << "en_US"
                         << "100000"
                         << "$599.55";
  QTest::newRow("de_DE") << "de_DE"
                         << "100000" << QStringLiteral("599,55\u00A0€");
  // In German the point separates thousands, so "100.000" is a hundred thousand. Read as a decimal
  // point it would mean 100 and give a payment of about 0.60.
  QTest::newRow("de_DE grouped") << "de_DE"
                                 << "100.000" << QStringLiteral("599,55\u00A0€");
}

void MainWindowTest::computeShowsPaymentInLocale() {
  QFETCH(QString, locale);
  QFETCH(QString, amount);
  QFETCH(QString, payment);
  // A name other than "en_US" gets the German locale, so a row for a third locale needs a change
  // here as well.
  Window window(locale == "en_US" ? EnUs() : DeDe());
  // Empty before the click, so the payment compared below can come from this computation alone.
  QVERIFY(window.payment->payment().isEmpty());
  window.Type(amount, "6", "30");
  window.Click();
  QCOMPARE(window.recorded().messages.size(), std::size_t{0});
  QCOMPARE(window.payment->payment(), payment);
  // The entries are read, not changed.
  QCOMPARE(window.amount->text(), amount);
  QCOMPARE(window.rate->text(), QStringLiteral("6"));
  QCOMPARE(window.years->text(), QStringLiteral("30"));
}

void MainWindowTest::twoClicksWriteTheSameCaption() {
  Window window(EnUs());
  window.Type("100000", "6", "30");
  window.Click();
  const QString first = window.payment->payment();
  window.Click();
  // The second result has to replace the caption, not be appended to it, and the first must not
  // influence the second.
  QCOMPARE(window.payment->payment(), first);
  QCOMPARE(first, QStringLiteral("$599.55"));
}

void MainWindowTest::changedEntryReplacesTheResult() {
  Window window(EnUs());
  window.Type("100000", "6", "30");
  window.Click();
  QCOMPARE(window.payment->payment(), QStringLiteral("$599.55"));
  // Changes the years alone. Over 180 payments the same loan costs 100000 * 0.005 / (1 -
  // 1.005^-180), about 843.86 a month.
  window.years->setText("15");
  window.Click();
  QCOMPARE(window.payment->payment(), QStringLiteral("$843.86"));
}

// Qt has separate codes for the main Return key and the keypad's Enter, so both are tried in each
// of the three entries.
void MainWindowTest::enterAndEscComputeNothing_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<int>("key");
  for (const char* entry : {"txtAmount", "txtRate", "txtYears"}) {
    QTest::addRow("%s Return", entry) << entry << int(Qt::Key_Return);
    QTest::addRow("%s Enter", entry) << entry << int(Qt::Key_Enter);
    QTest::addRow("%s Escape", entry) << entry << int(Qt::Key_Escape);
  }
}

void MainWindowTest::enterAndEscComputeNothing() {
  QFETCH(QString, entry);
  QFETCH(int, key);
  Window window(EnUs());
  // The entries are valid, so a computation started by the key would show a payment. With empty
  // entries it would end in a report instead.
  window.Type("100000", "6", "30");
  auto* typed_in = window.form.findChild<QLineEdit*>(entry);
  typed_in->setFocus();
  QTest::keyClick(typed_in, Qt::Key(key));
  QVERIFY(window.payment->payment().isEmpty());
  QVERIFY(window.recorded().messages.empty());
  // Escape must not close or hide the window, as it would by default in a `QDialog`.
  QVERIFY(window.form.isVisible());
  QCOMPARE(window.amount->text(), QStringLiteral("100000"));
  QCOMPARE(QApplication::focusWidget(), typed_in);
}

// `clicks` is the number of presses the button must report, however long the key is held. Return
// and Enter count only without Ctrl or Alt; the keypad flag that comes with Enter does not matter.
void MainWindowTest::keysOnTheFocusedButton_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<int>("repeats");  // auto-repeated presses while the key is held
  QTest::addColumn<int>("clicks");
  QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << 0 << 1;
  QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << 0 << 1;
  QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 0 << 1;
  QTest::newRow("Return held") << int(Qt::Key_Return) << int(Qt::NoModifier) << 3 << 1;
  QTest::newRow("Space held") << int(Qt::Key_Space) << int(Qt::NoModifier) << 3 << 1;
  QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0 << 0;
  QTest::newRow("Alt+Enter") << int(Qt::Key_Enter) << int(Qt::AltModifier | Qt::KeypadModifier) << 0 << 0;
  QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << 0 << 0;
}

void MainWindowTest::keysOnTheFocusedButton() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(int, repeats);
  QFETCH(int, clicks);
  Window window(EnUs());
  window.Type("100000", "6", "30");
  int clicked = 0;
  // Clicks are counted separately, because a second click would write the same payment again and
  // could not be seen in the caption.
  connect(window.button, &QPushButton::clicked, [&] { ++clicked; });
  window.years->setFocus();
  // Reaches the button by Tab from the years entry, so it has the focus the way a keyboard user
  // would give it.
  QTest::keyClick(window.years, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), window.button);
  // The focus on it does not make it the window's default button.
  QVERIFY(!window.button->isDefault());
  // Return on the focused button has to click it even though this is off, so the click cannot come
  // from the default-button handling of a dialog.
  QVERIFY(!window.button->autoDefault());

  // Builds the events by hand, because `QTest::keyClick` cannot mark a key as auto-repeated.
  // `sendEvent` delivers at once, so the event may live on the stack.
  const auto send = [&](QEvent::Type type, bool auto_repeat) {
    QKeyEvent event(type, key, Qt::KeyboardModifiers(modifiers), QString(), auto_repeat);
    QApplication::sendEvent(window.button, &event);
  };
  send(QEvent::KeyPress, false);
  // A held key arrives as pairs of release and press, each marked as auto-repeat, between the
  // first press and the final release. Three repeats make 1 + 3 * 2 + 1 = 8 events, which must
  // still count as one click.
  for (int i = 0; i < repeats; ++i) {
    send(QEvent::KeyRelease, true);
    send(QEvent::KeyPress, true);
  }
  send(QEvent::KeyRelease, false);
  QCOMPARE(clicked, clicks);
  QCOMPARE(window.payment->payment(), clicks == 0 ? QString() : QStringLiteral("$599.55"));
  QVERIFY(window.recorded().messages.empty());
  QCOMPARE(QApplication::focusWidget(), window.button);
  QVERIFY(window.form.isVisible());
}

// `message_names` is a part of the report that must occur in it, either the quoted entry or the
// name of the value, so the rest of the wording may change without touching the rows.
void MainWindowTest::errorKeepsEverythingAndMovesFocus_data() {
  QTest::addColumn<QString>("amount");
  QTest::addColumn<QString>("rate");
  QTest::addColumn<QString>("years");
  QTest::addColumn<QString>("at_fault");  // the entry that gets the focus, or "" where it stays
  QTest::addColumn<QString>("message_names");
  QTest::newRow("empty amount") << ""
                                << "6"
                                << "30"
                                << "txtAmount"
                                << "loan amount is empty";
  // In this locale the comma separates thousands, and "12,5" is not a valid grouping. It is
  // rejected rather than read as 125.
  QTest::newRow("amount not a number") << "12,5"
                                       << "6"
                                       << "30"
                                       << "txtAmount"
                                       << "12,5";
  // This can be read as a number but lies outside the range of an amount, so the report names the
  // loan amount and not an unreadable text.
  QTest::newRow("amount too large") << "1e20"
                                    << "6"
                                    << "30"
                                    << "txtAmount"
                                    << "loan amount";
  QTest::newRow("empty rate") << "100000"
                              << ""
                              << "30"
                              << "txtRate"
                              << "annual rate is empty";
  QTest::newRow("rate not a number") << "100000"
                                     << "% 6"
                                     << "30"
                                     << "txtRate"
                                     << "% 6";
  // Spaces alone count as empty, not as an unreadable number.
  QTest::newRow("empty years") << "100000"
                               << "6"
                               << "  "
                               << "txtYears"
                               << "number of years is empty";
  QTest::newRow("years not a number") << "100000"
                                      << "6"
                                      << "thirty"
                                      << "txtYears"
                                      << "thirty";
  // Two entries are unreadable and one report is expected. The amount comes first, then the rate,
  // then the years, so the focus goes to the first entry that has to change.
  QTest::newRow("amount reported before rate") << "x"
                                               << "y"
                                               << "30"
                                               << "txtAmount"
                                               << "loan amount";
  QTest::newRow("rate reported before years") << "100000"
                                              << "y"
                                              << ""
                                              << "txtRate"
                                              << "annual rate";
  // The number itself is readable; it is the resulting term, 0 * 12 = 0 months, that is refused.
  QTest::newRow("zero years") << "100000"
                              << "6"
                              << "0"
                              << "txtYears"
                              << "term of 0 months";
  // -1200 % a year is -100 % a month, which makes one plus the monthly rate exactly zero. The
  // report blames the rate alone.
  QTest::newRow("rate of -1200 %") << "100000"
                                   << "-12"
                                   << "30"
                                   << "txtRate"
                                   << "annual rate";
  // 1000.25 years are 12003 months. The failure arises from rate and term together, so no single
  // entry is at fault and the focus stays where it was.
  QTest::newRow("power overflows over 1000 years") << "100000"
                                                   << "-18"
                                                   << "1000.25"
                                                   << ""
                                                   << "divides by zero";
  // At 120000 % a year the interest is 10000 % a month. On this amount that is already
  // 90000000000000000, about a hundred times the largest amount used in these tests.
  QTest::newRow("payment too large") << "900000000000000"
                                     << "120000"
                                     << "1"
                                     << ""
                                     << "too large to show";
}

void MainWindowTest::errorKeepsEverythingAndMovesFocus() {
  QFETCH(QString, amount);
  QFETCH(QString, rate);
  QFETCH(QString, years);
  QFETCH(QString, at_fault);
  QFETCH(QString, message_names);
  Window window(EnUs());
  // A good computation comes first, so that there is a result on display which the failing one
  // could wrongly clear or replace.
  window.Type("100000", "6", "30");
  window.Click();
  QCOMPARE(window.payment->payment(), QStringLiteral("$599.55"));

  window.Type(amount, rate, years);
  // Start from the years entry and click with the keyboard, so that the focus
  // has somewhere to stay that a mouse click would not have moved it to.
  window.years->setFocus();
  QTest::keyClick(window.years, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), window.button);
  QTest::keyClick(window.button, Qt::Key_Space);

  RecordingReporter& recorded = window.recorded();
  // Exactly one report, so neither the good computation nor a second bad entry added one. The
  // lines below rely on this when they read element 0.
  QCOMPARE(recorded.messages.size(), std::size_t{1});
  QVERIFY2(recorded.messages[0].contains(message_names),
           qPrintable("the report \"" + recorded.messages[0] + "\" does not mention " + message_names));
  QVERIFY(window.form.isVisible());
  QCOMPARE(window.amount->text(), amount);
  QCOMPARE(window.rate->text(), rate);
  QCOMPARE(window.years->text(), years);
  QCOMPARE(window.payment->payment(), QStringLiteral("$599.55"));
  if (at_fault.isEmpty()) {
    // The reporter noted the focus at the moment of the report. Checking it then and afterwards
    // shows that it did not leave the button in between.
    QCOMPARE(recorded.focus_at_report[0], window.button);
    QCOMPARE(QApplication::focusWidget(), window.button);
  } else {
    auto* entry = window.form.findChild<QLineEdit*>(at_fault);
    QCOMPARE(QApplication::focusWidget(), entry);
    // The whole entry is selected, so the next thing typed replaces it. For an empty entry both
    // sides are empty.
    QCOMPARE(entry->selectedText(), entry->text());
  }
}

// Clicking blocks until the box is closed, so both timers have to be running before the click.
// What is to be checked is copied out while the box is open, since it cannot be relied on
// afterwards.
void MainWindowTest::errorIsShownInARealMessageBox() {
  Window window(EnUs(), std::make_unique<veltrane::ui::MessageBoxReporter>());
  window.Type("100000", "abc", "30");
  // These start with values that differ from the expected ones, so the checks fail if no message
  // box ever appears.
  QString title;
  QString text;
  Qt::TextFormat format = Qt::AutoText;
  bool modal = false;
  // The box runs its own event loop; close it from inside that loop.
  QTimer closer;
  closer.setInterval(10);
  // Fires every 10 ms, because the box may not be open at the first tick. Once it is found the
  // timer stops, and `accept()` ends the box's loop and lets the click return.
  connect(&closer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    closer.stop();
    title = box->windowTitle();
    text = box->text();
    format = box->textFormat();
    modal = box->isModal();
    box->accept();
  });
  closer.start();
  // Ends the wait if the timer above never recognises the box, for instance because the modal
  // widget is not a `QMessageBox`. After 10 seconds it is closed, and the test fails on the values
  // left unset instead of hanging.
  QTimer give_up;
  give_up.setSingleShot(true);
  connect(&give_up, &QTimer::timeout, [] {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  give_up.start(10000);
  window.Click();
  QCOMPARE(title, QStringLiteral("Veltrane"));
  QVERIFY(modal);
  // The report quotes what the user typed. As plain text, an entry such as "<b>" is shown as it is
  // and not taken for markup.
  QCOMPARE(format, Qt::PlainText);
  // Inside the curly quotes the entry stands between U+2068 and U+2069, which isolate its writing
  // direction, so right-to-left text in it cannot reorder the sentence around it.
  QVERIFY2(text.startsWith(QStringLiteral("The annual rate \u201C\u2068abc\u2069\u201D cannot be read")),
           qPrintable(text));
  QVERIFY(window.form.isVisible());
  QCOMPARE(window.rate->text(), QStringLiteral("abc"));
  // Asks the form and not the application, as the window may not be active again right after the
  // box closes. The form remembers its focus widget even then.
  QCOMPARE(window.form.focusWidget(), window.rate);
  QCOMPARE(window.rate->selectedText(), QStringLiteral("abc"));
}

void MainWindowTest::widePaymentWrapsAndCopiesExactly() {
  Window window(EnUs());
  window.Type("900000000000000", "6", "30");
  window.Click();
  const QString payment = window.payment->payment();
  // About 5.4 trillion: thirteen digits, four commas, the dollar sign and two decimals make 21
  // characters.
  QVERIFY2(payment.startsWith("$5,39") && payment.size() > 20, qPrintable(payment));
  const QFontMetrics metrics(window.payment->font());
  const int box_width = window.payment->width();
  // Guards the test itself: if the font were narrow enough for one line, the wrapping checks would
  // prove nothing.
  QVERIFY2(metrics.horizontalAdvance(payment) > box_width, "the sample should not fit on one line");
  // Wrapped onto more lines, all of them inside the box.
  const int needed = window.payment->heightForWidth(box_width);
  // More than one line's height means the text really wrapped.
  QVERIFY2(needed > metrics.height(), qPrintable(QStringLiteral("needs %1 px").arg(needed)));
  QVERIFY2(needed <= window.payment->height(), qPrintable(QStringLiteral("needs %1 px").arg(needed)));

  // Selected and copied, it is the payment as computed, without break marks.
  window.payment->setFocus(Qt::MouseFocusReason);
  // Counts the characters of `text()`, the caption as displayed with its break marks, and not
  // those of the shorter `payment()`. With the latter length the selection could end before the
  // last digits.
  window.payment->setSelection(0, int(window.payment->text().size()));
  QCOMPARE(window.payment->SelectedPayment(), payment);
  // Emptied first, so the text found afterwards can only come from this copy.
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(window.payment, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), payment);
}

// 0.0833334 years are 1.0000008 months, so the payment comes out just under the amount, at about
// 922336465800000. The years are written with the decimal separator of each locale, which for
// ar_EG is U+066B.
void MainWindowTest::largePaymentsAreNeverCut_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("amount");
  QTest::addColumn<QString>("years");
  // Without interest over a month and a little: a payment near the largest amount.
  QTest::newRow("en_US largest") << "en_US"
                                 << "922337203685477"
                                 << "0.0833334";
  QTest::newRow("de_DE most negative") << "de_DE"
                                       << "-922337203685477"
                                       << "0,0833334";
  QTest::newRow("de_CH") << "de_CH"
                         << "922337203685477"
                         << "0.0833334";
  QTest::newRow("sv_SE") << "sv_SE"
                         << "922337203685477"
                         << "0,0833334";
  QTest::newRow("ja_JP") << "ja_JP"
                         << "922337203685477"
                         << "0.0833334";
  QTest::newRow("ar_EG") << "ar_EG"
                         << "922337203685477" << QString::fromUtf8("0\u066B0833334");
}

void MainWindowTest::largePaymentsAreNeverCut() {
  QFETCH(QString, locale);
  QFETCH(QString, amount);
  QFETCH(QString, years);
  Window window(Locale::FromName(locale.toStdString()));
  window.Type(amount, "0", years);
  window.Click();
  const std::vector<QString>& reports = window.recorded().messages;
  // `front()` must not be called on an empty vector, so the message has a value for that case too,
  // whether or not the macro evaluates it on success.
  QVERIFY2(reports.empty(), qPrintable(reports.empty() ? QString() : reports.front()));
  const QRect place = window.payment->geometry();
  // The label has to be at least as high as its wrapped text needs at its present width. Any room
  // it gains for this is limited by the checks below.
  QVERIFY2(window.payment->height() >= window.payment->heightForWidth(window.payment->width()),
           qPrintable(window.payment->payment() + " is cut in " + Describe(place)));
  for (QWidget* other : window.form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (other == window.payment) continue;
    // Rectangles that merely touch do not intersect, so a neighbour may start at the pixel after
    // the label's edge.
    QVERIFY2(!place.intersects(other->geometry()),
             qPrintable("lblPayment " + Describe(place) + " overlaps " + other->objectName()));
  }
  QVERIFY(window.form.rect().contains(place));
}

void MainWindowTest::nothingOverlapsAtDefaultFontSizes_data() {
  QTest::addColumn<int>("point_size");
  QTest::newRow("9 pt") << 9;
  QTest::newRow("10 pt") << 10;
  QTest::newRow("11 pt") << 11;
}

void MainWindowTest::nothingOverlapsAtDefaultFontSizes() {
  QFETCH(int, point_size);
  const QFont original = QApplication::font();
  Window window(EnUs());
  // Changed while the window is open, as a desktop's settings may be.
  QFont font = original;
  font.setPointSize(point_size);
  QApplication::setFont(font);
  // The window is declared before this guard and is still open when it runs. Processing the events
  // here lets it take the original font back before it is destroyed.
  const auto restore = qScopeGuard([&] {
    QApplication::setFont(original);
    QCoreApplication::processEvents();
  });
  QCoreApplication::processEvents();  // the change reaches the widgets as posted events

  // Direct children alone, because controls may hold helper widgets of their own which naturally
  // lie on top of them.
  const QList<QWidget*> controls = window.form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  QCOMPARE(controls.size(), 9);
  for (QWidget* control : controls) {
    QVERIFY2(window.form.rect().contains(control->geometry()),
             qPrintable(control->objectName() + " " + Describe(control->geometry()) + " leaves the window"));
    // The payment is left out here: it keeps the entry font of 9.75 pt and does not follow the
    // desktop's size.
    if (auto* label = qobject_cast<QLabel*>(control); label != nullptr && label != window.payment) {
      // A wrapped label is judged by the height it needs at its present width, since its size hint
      // may assume another line length. An unwrapped one must offer the full hint in both
      // directions.
      const bool whole = label->wordWrap() ? label->height() >= label->heightForWidth(label->width())
                                           : label->width() >= label->sizeHint().width() &&
                                                 label->height() >= label->sizeHint().height();
      QVERIFY2(whole, qPrintable(label->objectName() + " " + Describe(label->geometry()) + " is clipped"));
      // Shows that the change really arrived. Without it the layout checks could pass on the old
      // font.
      QCOMPARE(label->font().pointSize(), point_size);
    }
    for (QWidget* other : controls) {
      if (other == control) continue;
      QVERIFY2(!control->geometry().intersects(other->geometry()),
               qPrintable(control->objectName() + " " + Describe(control->geometry()) + " overlaps " +
                          other->objectName() + " " + Describe(other->geometry())));
    }
  }
  // The captions keep their edges, in proportion where the font is larger.
  const Layout layout(window.form);
  for (const char* name : {"Label1", "Label2", "Label3"}) {
    const QRect place = window.Find<QLabel>(name)->geometry();
    QVERIFY2(layout.Near(place.right() + 1, 119), qPrintable(name + QStringLiteral(" ") + Describe(place)));
  }
  const QRect label4 = window.Find<QLabel>("Label4")->geometry();
  QVERIFY2(layout.Near(label4.left(), 272), qPrintable("Label4 " + Describe(label4)));
  QVERIFY2(window.button->width() >= window.button->sizeHint().width(), "the button's caption is cut");
}

// Creates a `QApplication`, which the widgets need, and runs the slots above. The class is
// declared in a source file and not in a header, so its moc file has to be included after it.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
