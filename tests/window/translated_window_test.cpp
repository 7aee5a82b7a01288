// Form1 in each language the build compiles, and in the pseudo-languages, at
// 9, 14 and 18 pt: every text whole in its box and no control over another
// (as the font tests measure them), every text through the catalogue (the
// pseudo-languages bracket each one), the right-to-left languages mirrored,
// and a refusal in the window's language.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <map>
#include <memory>

#include "calc/catalogue.h"
#include "calc/locale.h"
#include "tests/window/form_controls.h"
#include "window/catalogue_translator.h"
#include "window/main_window.h"

using veltrane::Catalogue;
using veltrane::Locale;
using veltrane::ReadCatalogue;
using veltrane::ui::CatalogueTranslator;
using veltrane::ui::Form1;
using veltrane::ui::LayoutDirectionOf;
using veltrane::ui::testing::RecordingReporter;

namespace {

// Gives a control as text for failure messages: object name, then position and size within its
// parent, so a control at 10,20 that is 80 wide and 16 high ends in " (10,20 80x16)".
QString Describe(const QWidget& control) {
  const QRect r = control.geometry();
  return control.objectName() +
         QStringLiteral(" (%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The window in `language`, its translator installed for as long as it lives.
struct TranslatedForm {
  // The font, the translator and the layout direction are all application-wide and are set before
  // Form1 is built, so the window is created with them already in force. The catalogue goes in
  // twice: through the translator for Qt's lookups and through the Locale given to the form.
  TranslatedForm(const char* language, int point_size)
      : catalogue(ReadCatalogue({language}, VELTRANE_LOCALE_DIR)), translator(catalogue) {
    QFont font = QApplication::font();
    font.setPointSize(point_size);
    QApplication::setFont(font);
    QCoreApplication::installTranslator(&translator);
    QGuiApplication::setLayoutDirection(LayoutDirectionOf(catalogue));
    // The locale is en_US for all languages here; only the catalogue differs, so a row changes the
    // texts and not the locale's name.
    form = std::make_unique<Form1>(Locale::FromName("en_US").WithCatalogue(catalogue), reporter);
    form->show();
  }
  ~TranslatedForm() {
    // The window goes first, so that it gets neither the language change that removeTranslator
    // causes nor the reset of the direction. The application font is not put back here; a test
    // that needs the earlier one restores it itself.
    form.reset();
    QCoreApplication::removeTranslator(&translator);
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
  }

  // Members are built in this order and destroyed in reverse. The translator is constructed from
  // the catalogue, and the form is given the reporter, so each must be declared after what it
  // uses.
  Catalogue catalogue;
  CatalogueTranslator translator;
  RecordingReporter reporter;
  std::unique_ptr<Form1> form;
};

// The texts a person reads or hears of the window's controls.
QStringList ShownTexts(const QWidget& form) {
  // The result label is left out because it shows a payment rather than a caption. Entries
  // contribute their accessible names, since their own text is what the user types.
  QStringList texts;
  for (const QLabel* label : form.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (label->objectName() != QLatin1String("lblPayment")) texts << label->text();
  for (const QPushButton* button : form.findChildren<QPushButton*>()) texts << button->text();
  for (const QLineEdit* entry : form.findChildren<QLineEdit*>()) texts << entry->accessibleName();
  return texts;
}

}  // namespace

// Qt Test pairs the slots by name: a slot ending in _data supplies the rows, and the slot without
// that ending runs once per row. Renaming one of a pair means renaming the other.
class TranslatedWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void fitsEveryText_data();
  void fitsEveryText();
  void pseudoLanguageBracketsEveryText_data();
  void pseudoLanguageBracketsEveryText();
  void rightToLeftMirrorsTheLayout_data();
  void rightToLeftMirrorsTheLayout();
  void rightToLeftLanguagesReadFromTheRight_data();
  void rightToLeftLanguagesReadFromTheRight();
  void refusesInTheWindowsLanguage();
  void qtsOwnTextsFollowTheLanguage_data();
  void qtsOwnTextsFollowTheLanguage();
};

// Eight languages at three sizes make 24 rows, named like "de 14 pt".
void TranslatedWindowTest::fitsEveryText_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<int>("point_size");
  for (const char* language : {"de", "ar", "fr", "es", "ja", "he", "en_XA", "ar_XB"})
    for (int points : {9, 14, 18}) QTest::addRow("%s %d pt", language, points) << language << points;
}

void TranslatedWindowTest::fitsEveryText() {
  QFETCH(QString, language);
  QFETCH(int, point_size);
  const QFont original = QApplication::font();
  // Declared before the window, so it runs after the window is destroyed, and also when a failed
  // check returns early. Without it the 18 pt rows would leave their font to later tests.
  const auto restore = qScopeGuard([&] { QApplication::setFont(original); });
  TranslatedForm translated(qPrintable(language), point_size);
  // With an English catalogue the measurements below would say nothing about the row's language,
  // so the row stops here.
  QVERIFY(!translated.catalogue.IsEnglish());
  Form1& form = *translated.form;
  QVERIFY(QTest::qWaitForWindowExposed(&form));

  const QList<QWidget*> controls = form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* control : controls) {
    // Both rectangles are in the form's coordinates, because the form's own rectangle starts at
    // 0,0 and the controls are its direct children.
    QVERIFY2(form.rect().contains(control->geometry()),
             qPrintable(Describe(*control) + " leaves the window"));
    // Controls may touch without failing: one at x 0 and 10 wide covers pixels 0 to 9, so a
    // neighbour starting at 10 does not intersect it.
    for (QWidget* other : controls)
      if (other != control && control->geometry().intersects(other->geometry()))
        QFAIL(qPrintable(Describe(*control) + " overlaps " + Describe(*other)));
  }
  auto* button = form.findChild<QPushButton*>("cmdComputePayment");
  QVERIFY2(button->width() >= button->sizeHint().width() && button->height() >= button->sizeHint().height(),
           qPrintable(Describe(*button) + " cuts \"" + button->text() + "\""));
  for (QLabel* caption : form.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    if (caption->objectName() == QLatin1String("lblPayment")) continue;
    // A wrapped caption may be narrower than its size hint, so what counts is whether it is tall
    // enough for the lines its present width gives. An unwrapped one must have its full hint in
    // both directions.
    const bool whole = caption->wordWrap() ? caption->height() >= caption->heightForWidth(caption->width())
                                           : caption->width() >= caption->sizeHint().width() &&
                                                 caption->height() >= caption->sizeHint().height();
    QVERIFY2(whole, qPrintable(Describe(*caption) + " cuts \"" + caption->text() + "\""));
  }
}

void TranslatedWindowTest::pseudoLanguageBracketsEveryText_data() {
  QTest::addColumn<QString>("language");
  QTest::newRow("left to right") << "en_XA";
  QTest::newRow("right to left") << "ar_XB";
}

void TranslatedWindowTest::pseudoLanguageBracketsEveryText() {
  QFETCH(QString, language);
  TranslatedForm translated(qPrintable(language), 9);
  const QStringList texts = ShownTexts(*translated.form);
  QCOMPARE(texts.size(), 8);  // four captions, the button, three entries' names
  for (QString text : texts) {
    // Right-to-left marks are invisible and may stand outside the brackets, where they would
    // defeat the checks on the first and last character. The loop variable is a copy, so the list
    // keeps its texts.
    text.remove(QChar(0x200F));
    QVERIFY2(text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']')),
             qPrintable("\"" + text + "\" is not the catalogue's"));
  }
}

void TranslatedWindowTest::rightToLeftMirrorsTheLayout_data() {
  QTest::addColumn<QString>("left_to_right");
  QTest::addColumn<QString>("right_to_left");
  // The two pseudo-languages have the same texts, in the two directions.
  QTest::newRow("pseudo-languages") << "en_XA"
                                    << "ar_XB";
}

void TranslatedWindowTest::rightToLeftMirrorsTheLayout() {
  QFETCH(QString, left_to_right);
  QFETCH(QString, right_to_left);
  std::map<QString, QRect> places;
  int width = 0;
  {
    // The inner block ends this window before the mirrored one is built. Were it to live longer,
    // its translator would still be installed, and its destructor would reset the direction under
    // the second window.
    TranslatedForm ltr(qPrintable(left_to_right), 9);
    QCOMPARE(ltr.form->layoutDirection(), Qt::LeftToRight);
    width = ltr.form->width();
    for (QWidget* control : ltr.form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      places[control->objectName()] = control->geometry();
  }
  TranslatedForm rtl(qPrintable(right_to_left), 9);
  QCOMPARE(rtl.form->layoutDirection(), Qt::RightToLeft);
  // The mirror is computed from the first window's width, so it only holds if both windows are
  // equally wide.
  QCOMPARE(rtl.form->width(), width);
  const QList<QWidget*> controls = rtl.form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  // The map is keyed by object name, so two controls sharing a name would collapse into one place
  // and show up here as a differing count.
  QCOMPARE(controls.size(), int(places.size()));
  for (QWidget* control : controls) {
    // In a window 300 wide, a control at x 10 and 80 wide belongs at 300 - 10 - 80 = 210, which
    // leaves the same 10 on the other side. A name absent from the first window yields an empty
    // rectangle, which a control of real size cannot match.
    const QRect ltr_place = places[control->objectName()];
    // Each control's x reversed: its right edge where the other's left was.
    const QRect mirrored(width - ltr_place.x() - ltr_place.width(), ltr_place.y(), ltr_place.width(),
                         ltr_place.height());
    QVERIFY2(control->geometry() == mirrored,
             qPrintable(Describe(*control) + QStringLiteral(" is not at %1,%2, the mirror of %3,%4")
                                                 .arg(mirrored.x())
                                                 .arg(mirrored.y())
                                                 .arg(ltr_place.x())
                                                 .arg(ltr_place.y())));
  }
  // The amount's entry, first in the left-to-right window's reading order,
  // stands right of the years' caption in the mirrored one.
  QVERIFY(rtl.form->findChild<QWidget*>("txtAmount")->x() >
          rtl.form->findChild<QWidget*>("cmdComputePayment")->x());
}

void TranslatedWindowTest::rightToLeftLanguagesReadFromTheRight_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<bool>("right_to_left");
  QTest::newRow("Arabic") << "ar" << true;
  QTest::newRow("Hebrew") << "he" << true;
  QTest::newRow("German") << "de" << false;
  QTest::newRow("Japanese") << "ja" << false;
}

void TranslatedWindowTest::rightToLeftLanguagesReadFromTheRight() {
  QFETCH(QString, language);
  QFETCH(bool, right_to_left);
  TranslatedForm translated(qPrintable(language), 9);
  Form1& form = *translated.form;
  QCOMPARE(form.layoutDirection(), right_to_left ? Qt::RightToLeft : Qt::LeftToRight);
  // Each caption on the side its entry is read from, the result and the
  // button beyond the entries.
  for (auto [caption, entry] :
       {std::pair{"Label1", "txtAmount"}, {"Label2", "txtRate"}, {"Label3", "txtYears"}}) {
    const QRect caption_place = form.findChild<QWidget*>(caption)->geometry();
    const QRect entry_place = form.findChild<QWidget*>(entry)->geometry();
    // One comparison serves both directions: the caption must lie wholly right of its entry
    // exactly when the language is right-to-left. QRect::right() is the last pixel inside, so an
    // entry at 100 and 50 wide ends at 149 and a caption at 150 passes.
    QCOMPARE(caption_place.left() > entry_place.right(), right_to_left);
  }
  const QRect button = form.findChild<QWidget*>("cmdComputePayment")->geometry();
  const QRect years = form.findChild<QWidget*>("txtYears")->geometry();
  QCOMPARE(button.right() < years.left(), right_to_left);
}

void TranslatedWindowTest::refusesInTheWindowsLanguage() {
  TranslatedForm german("de", 9);
  veltrane::ui::testing::FormControls controls;
  controls.FindIn(*german.form);
  // Amount and rate are valid and only the years are left empty, so the refusal can be about
  // nothing else.
  controls.Type(QStringLiteral("100000"), QStringLiteral("6"), QString());
  controls.button->click();
  QCOMPARE(german.reporter.messages.size(), std::size_t{1});
  // Only the opening sentence is compared, which leaves the message free to continue after it.
  QVERIFY2(german.reporter.messages[0].startsWith(QStringLiteral("Die Laufzeit in Jahren ist leer.")),
           qPrintable(german.reporter.messages[0]));
  QCOMPARE(german.form->findChild<QLabel*>("Label1")->text(), QStringLiteral("Darlehensbetrag"));
}

void TranslatedWindowTest::qtsOwnTextsFollowTheLanguage_data() {
  QTest::addColumn<QStringList>("languages");
  QTest::addColumn<QString>("copy");  // an entry's context menu's Copy
  QTest::newRow("German") << QStringList{"de"} << "&Kopieren";
  QTest::newRow("Japanese") << QStringList{"ja"} << "コピー(&C)";
  // The list is in order of preference: "zz" has no catalogue, so the French one must be taken,
  // and Qt's own texts must follow that choice.
  QTest::newRow("a language without a catalogue, then French") << QStringList{"zz", "fr"} << "Cop&ier";
  QTest::newRow("English") << QStringList{} << "";
}

void TranslatedWindowTest::qtsOwnTextsFollowTheLanguage() {
  QFETCH(QStringList, languages);
  QFETCH(QString, copy);
  std::vector<std::string> names;
  for (const QString& language : languages) names.push_back(language.toStdString());
  QTranslator qt_translator;
  // The loader's result is checked both ways: a row naming a Copy text expects a translation to
  // load, and a row naming none expects false.
  QCOMPARE(veltrane::ui::LoadQtTranslation(ReadCatalogue(names, VELTRANE_LOCALE_DIR), qt_translator),
           !copy.isEmpty());
  // The translator is asked directly and is never installed, so this test leaves the application's
  // language alone. The lookup needs Qt's own context and source text, mnemonic included.
  if (!copy.isEmpty()) QCOMPARE(qt_translator.translate("QLineEdit", "&Copy"), copy);
}

QTEST_MAIN(TranslatedWindowTest)
#include "translated_window_test.moc"
