// How the rate was read, shown in its entry after each computation: the
// reading as the locale writes a percentage, drawn only where it fits beside
// the typed text and never over it, in the placeholder colour, at the end the
// text does not start from; told to screen readers in the entry's
// description; gone once the rate is edited.
#include <QAccessible>
#include <QImage>
#include <QLineEdit>
#include <QtTest>

#include "calc/locale.h"
#include "schedule/rate_entry.h"
#include "tests/window/form_controls.h"
#include "window/main_window.h"

using veltrane::Locale;
using veltrane::ui::Form1;
using veltrane::ui::RateEntry;
using veltrane::ui::testing::FindControl;
using veltrane::ui::testing::FormControls;
using veltrane::ui::testing::RecordingReporter;
using veltrane::ui::testing::ShowActive;

namespace {

struct Window : FormControls {
  explicit Window(const char* locale, Qt::LayoutDirection direction = Qt::LeftToRight)
      : form(Locale::FromName(locale), reporter) {
    form.setLayoutDirection(direction);
    ShowActive(form);
    FindIn(form);
    entry = FindControl<RateEntry>(form, "txtRate");
  }
  QString Description() const {
    return QAccessible::queryAccessibleInterface(entry)->text(QAccessible::Description);
  }

  RecordingReporter reporter;
  Form1 form;
  RateEntry* entry = nullptr;
};

// Counts the paint events a widget gets.
class PaintCounter final : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// The part of `after` that differs from `before`; empty where nothing does.
QRect Changed(const QImage& before, const QImage& after) {
  QRect changed;
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x)
      if (before.pixel(x, y) != after.pixel(x, y)) changed |= QRect(x, y, 1, 1);
  return changed;
}

// The darkest lightness among the pixels of `area` that differ between the two.
int DarkestChange(const QImage& before, const QImage& after, const QRect& area) {
  int darkest = 255;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (before.pixel(x, y) != after.pixel(x, y))
        darkest = std::min(darkest, QColor(after.pixel(x, y)).lightness());
  return darkest;
}

QString Describe(const QRect& r) {
  return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

class RateReadingTest : public QObject {
  Q_OBJECT

 private slots:
  void readingFollowsEachComputation_data();
  void readingFollowsEachComputation();
  void readingGoesOnceTheRateIsEdited_data();
  void readingGoesOnceTheRateIsEdited();
};

void RateReadingTest::readingFollowsEachComputation_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("rate");
  QTest::addColumn<QString>("reading");
  QTest::addColumn<bool>("fits");
  QTest::addColumn<bool>("right_to_left_window");
  QTest::addColumn<bool>("text_from_right");
  QTest::newRow("6 is 6 %") << "en_US"
                            << "6"
                            << "= 6%" << true << false << false;
  QTest::newRow("0.9 is 90 %") << "en_US"
                               << "0.9"
                               << "= 90%" << true << false << false;
  QTest::newRow("1 is 100 %") << "en_US"
                              << "1"
                              << "= 100%" << true << false << false;
  QTest::newRow("1.0001 is 1.0001 %, no room") << "en_US"
                                               << "1.0001"
                                               << "= 1.0001%" << false << false << false;
  QTest::newRow("0.9% with its sign, no room") << "en_US"
                                               << "0.9%"
                                               << "= 0.9%" << false << false << false;
  QTest::newRow("a long rate, no room") << "en_US"
                                        << "0.0600000000"
                                        << "= 6%" << false << false << false;
  // Above 1 as typed, though the double nearest it is 1: a percentage.
  QTest::newRow("1.0000000000000001, no room") << "en_US"
                                               << "1.0000000000000001"
                                               << "= 1%" << false << false << false;
  QTest::newRow("de_DE 0,9") << "de_DE"
                             << "0,9"
                             << "= 90\u00A0%" << true << false << false;
  QTest::newRow("ar_EG 0.9") << "ar_EG"
                             << "0.9"
                             << "= \u0669\u0660\u066A\u061C" << true << false << false;
  // A text that starts left to right stays at the left in a right-to-left
  // window; one that starts right to left, as ICU writes a negative number
  // in ar_EG, is at the right, and the reading at the left.
  QTest::newRow("right-to-left window, 0.9") << "en_US"
                                             << "0.9"
                                             << "= 90%" << true << true << false;
  QTest::newRow("ar_EG -0.9 from the right") << "ar_EG"
                                             << "\u061C-0.9"
                                             << "= \u061C-\u0669\u0660\u066A\u061C" << true << false << true;
}

void RateReadingTest::readingFollowsEachComputation() {
  QFETCH(QString, locale);
  QFETCH(QString, rate);
  QFETCH(QString, reading);
  QFETCH(bool, fits);
  QFETCH(bool, right_to_left_window);
  QFETCH(bool, text_from_right);
  Window window(qPrintable(locale), right_to_left_window ? Qt::RightToLeft : Qt::LeftToRight);
  window.Type(QStringLiteral("25000"), rate, QStringLiteral("5"));
  QVERIFY(window.entry->reading().isEmpty());
  QVERIFY(window.Description().isEmpty());
  const QImage before = window.entry->grab().toImage();
  QCoreApplication::processEvents();
  const PaintCounter counter(window.entry);

  window.Click();
  if (!window.reporter.messages.empty()) QFAIL(qPrintable(window.reporter.messages.front()));
  QCOMPARE(window.entry->reading(), reading);
  QCOMPARE(window.Description(), "Read as " + reading.mid(2) + " a year.");
  QCOMPARE(window.entry->text(), rate);  // the typed text stays as it was
  // The entry is drawn again, after the payment, though nothing else changed in it.
  QTRY_VERIFY(counter.paints > 0);

  const QRect place = window.entry->ReadingPlace();
  const QImage after = window.entry->grab().toImage();
  const QRect changed = Changed(before, after);
  if (!fits) {
    QVERIFY2(place.isEmpty(), qPrintable(Describe(place)));
    QVERIFY2(changed.isEmpty(), qPrintable("drawn at " + Describe(changed)));
    return;
  }
  QVERIFY2(!place.isEmpty(), "the reading is not drawn");
  QVERIFY2(!changed.isEmpty(), "nothing new is drawn");
  QVERIFY2(place.contains(changed),
           qPrintable("drawn at " + Describe(changed) + ", outside " + Describe(place)));
  QVERIFY(window.entry->rect().contains(place));
  // Clear of the typed text, which starts at the other end.
  const int text_width = window.entry->fontMetrics().horizontalAdvance(rate);
  const int text_left = text_from_right ? window.entry->width() - 4 - text_width : 0;
  const QRect text(text_left, 0, text_width + 4, window.entry->height());
  QVERIFY2(!text.intersects(changed),
           qPrintable("drawn at " + Describe(changed) + " over " + Describe(text)));
  QCOMPARE(changed.center().x() < window.entry->width() / 2, text_from_right);
  // In the placeholder colour, not the text's: no pixel darker than it, as it
  // shows over the entry's base (the palette gives it as the text's colour
  // half transparent).
  const QPalette& palette = window.entry->palette();
  const QColor shown = palette.color(QPalette::PlaceholderText);
  const int placeholder = qRound(shown.alphaF() * shown.lightness() +
                                 (1 - shown.alphaF()) * palette.color(QPalette::Base).lightness());
  const int darkest = DarkestChange(before, after, changed);
  QVERIFY2(darkest >= placeholder - 8 && darkest <= placeholder + 40,
           qPrintable(QStringLiteral("darkest %1, placeholder %2").arg(darkest).arg(placeholder)));
}

void RateReadingTest::readingGoesOnceTheRateIsEdited_data() {
  QTest::addColumn<QString>("edited");
  QTest::addColumn<bool>("kept");
  QTest::newRow("a key typed in the rate") << "rate typed" << false;
  QTest::newRow("the rate set, as a paste or a screen reader does") << "rate set" << false;
  QTest::newRow("the amount edited") << "amount" << true;
  QTest::newRow("the years edited") << "years" << true;
  QTest::newRow("a later computation fails at the years") << "years wrong" << true;
  QTest::newRow("a later computation fails at the rate") << "rate wrong" << false;
}

void RateReadingTest::readingGoesOnceTheRateIsEdited() {
  QFETCH(QString, edited);
  QFETCH(bool, kept);
  Window window("en_US");
  window.Type(QStringLiteral("25000"), QStringLiteral("0.9"), QStringLiteral("5"));
  const QImage unread = window.entry->grab().toImage();
  window.Click();
  QCOMPARE(window.entry->reading(), QStringLiteral("= 90%"));

  if (edited == "rate typed") {
    window.entry->setFocus();
    window.entry->end(false);
    QTest::keyClick(window.entry, Qt::Key_5);
  } else if (edited == "rate set") {
    window.rate->setText(QStringLiteral("0.95"));
  } else if (edited == "amount") {
    window.amount->setText(QStringLiteral("30000"));
  } else if (edited == "years") {
    window.years->setText(QStringLiteral("6"));
  } else if (edited == "years wrong") {
    window.years->setText(QStringLiteral("x"));
    window.Click();
  } else if (edited == "rate wrong") {
    window.rate->setText(QStringLiteral("x"));
    window.Click();
  }
  if (kept) {
    QCOMPARE(window.entry->reading(), QStringLiteral("= 90%"));
    QCOMPARE(window.Description(), QStringLiteral("Read as 90% a year."));
    QVERIFY(!window.entry->ReadingPlace().isEmpty());
    return;
  }
  QVERIFY(window.entry->reading().isEmpty());
  QVERIFY(window.Description().isEmpty());
  QVERIFY(window.entry->ReadingPlace().isEmpty());
  if (edited == "rate set") {
    // Drawn as an entry that never showed a reading, with the same text.
    window.rate->setText(QStringLiteral("0.9"));
    QCOMPARE(window.entry->grab().toImage(), unread);
  }
}

QTEST_MAIN(RateReadingTest)
#include "rate_reading_test.moc"
