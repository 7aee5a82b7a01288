// Form1 under a long run of random entries, valid and invalid, each followed by
// a click: the window stays up, the entries keep what they hold, a click
// either reports a failure and leaves the last good payment shown or shows a
// payment, ordinary loans always compute and empty entries never do, and
// memory settles. Which of the other texts read is for the core's own tests.
#include <cstdint>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "calc/currency.h"
#include "calc/error.h"
#include "calc/locale.h"
#include "tests/window/entry_text_maker.h"
#include "tests/window/resident_memory.h"
#include "window/error_reporter.h"
#include "window/main_window.h"

#if defined(__SANITIZE_ADDRESS__)
#define VELTRANE_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELTRANE_UNDER_ASAN 1
#endif
#endif

using veltrane::CalculationError;
using veltrane::Locale;
using veltrane::ui::ErrorReporter;
using veltrane::ui::Form1;
using veltrane::ui::testing::EntryTextMaker;
using veltrane::ui::testing::TextKind;

namespace {

constexpr std::uint32_t kSeed = 20261218;
constexpr int kWarmUpRounds = 100;
constexpr std::int64_t kAllowedGrowth = 1 << 20;  // 1 MiB
#ifdef VELTRANE_UNDER_ASAN
// About three times slower under AddressSanitizer, so fewer rounds there: the
// same sequence, cut short. Its quarantine keeps freed memory, so resident
// memory says nothing about leaks; LeakSanitizer checks those at exit instead.
constexpr int kRounds = 4000;
constexpr bool kResidentMemoryMeansSomething = false;
#else
constexpr int kRounds = 10000;
constexpr bool kResidentMemoryMeansSomething = true;
#endif

// Counts the reports and keeps only the last, so that the run itself holds
// no more memory at its end than after its first rounds.
class CountingReporter final : public ErrorReporter {
 public:
  void Report(QWidget& /*window*/, const QString& message) override {
    ++count;
    last = message;
  }
  std::int64_t count = 0;
  QString last;
};

// The sample loan's payment as each locale's money, for the window in a known state.
QString SamplePayment(const QString& locale_name) {
  if (locale_name == QStringLiteral("ar_EG"))
    return QStringLiteral(u"\u200F\u0665\u0669\u0669\u066B\u0665\u0665\u00A0\u062C.\u0645.\u200F");
  return QStringLiteral("$599.55");
}

// Whether `text` reads as money in the locale, and, for an ordinary loan, as more than nothing.
bool IsMoney(const QString& text, const Locale& locale, bool positive) {
  try {
    return veltrane::ParseCurrency(text.toStdString(), locale).count() > 0 || !positive;
  } catch (const CalculationError&) {
    return false;
  }
}

// The start of a text with everything unprintable escaped, for failure messages.
QString Shown(const QString& text) {
  QString shown = QStringLiteral("%1 units \"").arg(text.size());
  for (qsizetype i = 0; i < text.size() && i < 24; ++i) {
    const QChar c = text.at(i);
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F) shown += c;
    else shown += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
  }
  return shown + (text.size() > 24 ? QStringLiteral("...\"") : QStringLiteral("\""));
}

struct Entries {
  QLineEdit* amount;
  QLineEdit* rate;
  QLineEdit* years;
  QLineEdit* at(int i) const { return i == 0 ? amount : i == 1 ? rate : years; }
};

// Puts `text` into `entry` as a person might: pasted, typed key by key, or
// set outright. Each starts from the entry set empty: Qt's line edit keeps an
// undo step for every character of every edit until its text is set outright,
// so pastes over pastes would grow that history without end and hide what
// this run measures.
void Enter(QLineEdit* entry, const QString& text, EntryTextMaker& maker) {
  const int how = maker.Below(10);
  entry->setText(QString());
  if (text.size() > 1000 || how < 2) {
    QGuiApplication::clipboard()->setText(text);
    entry->paste();
    return;
  }
  bool printable = text.size() <= 20;
  for (QChar c : text) printable = printable && c.unicode() > 0x20 && c.unicode() < 0x7F;
  if (printable && how < 4) {
    QTest::keyClicks(entry, text);
    return;
  }
  entry->setText(text);
}

}  // namespace

class WindowStressTest : public QObject {
  Q_OBJECT

 private slots:
  void randomEntriesNeverBringTheWindowDown_data();
  void randomEntriesNeverBringTheWindowDown();
};

void WindowStressTest::randomEntriesNeverBringTheWindowDown_data() {
  QTest::addColumn<QString>("locale_name");
  QTest::newRow("en_US") << "en_US";
  QTest::newRow("ar_EG") << "ar_EG";
}

void WindowStressTest::randomEntriesNeverBringTheWindowDown() {
  QFETCH(QString, locale_name);
  const Locale locale = Locale::FromName(locale_name.toStdString());
  CountingReporter reporter;
  Form1 form(locale, reporter);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  const Entries entries{form.findChild<QLineEdit*>(QStringLiteral("txtAmount")),
                        form.findChild<QLineEdit*>(QStringLiteral("txtRate")),
                        form.findChild<QLineEdit*>(QStringLiteral("txtYears"))};
  auto* button = form.findChild<QPushButton*>(QStringLiteral("cmdComputePayment"));
  auto* result = form.findChild<QLabel*>(QStringLiteral("lblPayment"));
  QVERIFY(entries.amount && entries.rate && entries.years && button && result);

  EntryTextMaker maker(locale, kSeed);
  QString last_payment;
  std::int64_t reports = 0;
  std::int64_t computed = 0;
  int long_pastes = 0;
  std::int64_t resident_after_warm_up = 0;
  std::int64_t untrimmed_after_warm_up = 0;
  // Memory is compared with the window in the same state both times: an
  // ordinary loan computed and nothing on the clipboard, so that a 32,767-
  // character text an entry happens to hold (with its layout and undo
  // history) does not count as growth; and measured after the allocator has
  // handed its free pages back, so that only what is held counts.
  const auto settle = [&] {
    entries.amount->setText(QStringLiteral("100000"));
    entries.rate->setText(QStringLiteral("6"));
    entries.years->setText(QStringLiteral("30"));
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    last_payment = SamplePayment(locale_name);
    QCOMPARE(result->text().remove(QChar(0x200B)), last_payment);
  };
  QElapsedTimer clock;
  clock.start();

  for (int round = 0; round < kRounds; ++round) {
    TextKind kinds[3] = {TextKind::kPlainNumber, TextKind::kPlainNumber, TextKind::kPlainNumber};
    QString texts[3] = {maker.OrdinaryAmount(), maker.OrdinaryRate(), maker.OrdinaryYears()};
    bool ordinary = true;  // every entry an ordinary loan's
    if (round < 3 * veltrane::ui::testing::kTextKindCount) {
      // First every kind once in every entry, the others ordinary, so that
      // the warm-up has met each of them before memory is measured.
      const int entry = round % 3;
      kinds[entry] = TextKind(round / 3);
      texts[entry] = maker.Make(kinds[entry]);
      ordinary = false;
    } else if (maker.Chance(35)) {
      if (maker.Chance(30)) {  // an ordinary loan with one slip
        const int entry = maker.Below(3);
        kinds[entry] = maker.AnyKind();
        texts[entry] = maker.Make(kinds[entry]);
        ordinary = false;
      }
    } else {
      for (int entry = 0; entry < 3; ++entry) {
        kinds[entry] = maker.AnyKind();
        texts[entry] = maker.Make(kinds[entry]);
      }
      ordinary = false;
    }
    for (int entry = 0; entry < 3; ++entry) {
      Enter(entries.at(entry), texts[entry], maker);
      if (kinds[entry] == TextKind::kLongPaste) ++long_pastes;
    }

    // What the entries hold now is what a click reads.
    const QString held[3] = {entries.amount->text(), entries.rate->text(), entries.years->text()};
    const auto where = [&] {
      QString at = QStringLiteral("round %1 (seed %2, %3):").arg(round).arg(kSeed).arg(locale_name);
      const char* names[3] = {"amount", "rate", "years"};
      for (int entry = 0; entry < 3; ++entry)
        at += QStringLiteral(" %1 [%2] %3;")
                  .arg(QLatin1String(names[entry]), QLatin1String(TextKindName(kinds[entry])),
                       Shown(held[entry]));
      return at;
    };
    bool empty = false;
    for (const QString& text : held) empty = empty || text.isEmpty();

    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();  // paint what the round changed

    QVERIFY2(form.isVisible(), qPrintable(where() + " the window is gone"));
    for (int entry = 0; entry < 3; ++entry)
      QVERIFY2(entries.at(entry)->text() == held[entry], qPrintable(where() + " an entry lost its text"));
    // The label may carry invisible break marks; what it shows is the payment.
    const QString shown = result->text().remove(QChar(0x200B));
    QVERIFY2(reporter.count <= reports + 1, qPrintable(where() + " one click, several reports"));
    if (reporter.count == reports + 1) {
      ++reports;
      QVERIFY2(!ordinary, qPrintable(where() + " reported \"" + reporter.last + "\" for an ordinary loan"));
      QVERIFY2(!reporter.last.isEmpty(), qPrintable(where() + " a report without a message"));
      // The amount is read first: its being empty is what is reported.
      QVERIFY2(!held[0].isEmpty() || reporter.last.startsWith(QStringLiteral("The loan amount is empty")),
               qPrintable(where() + " reported \"" + reporter.last + "\" for an empty amount"));
      QVERIFY2(shown == last_payment, qPrintable(where() + " after a failure the result shows \"" + shown +
                                                 "\", not \"" + last_payment + "\""));
    } else {
      ++computed;
      QVERIFY2(!empty, qPrintable(where() + " an empty entry was not reported"));
      QVERIFY2(IsMoney(shown, locale, ordinary),
               qPrintable(where() + " the result shows \"" + shown + "\", not the locale's money"));
      last_payment = shown;
    }

    if (round + 1 == kWarmUpRounds) {
      settle();
      if (QTest::currentTestFailed()) return;
      untrimmed_after_warm_up = veltrane::ui::testing::ResidentBytes();
      veltrane::ui::testing::ReturnFreeMemoryToSystem();
      resident_after_warm_up = veltrane::ui::testing::ResidentBytes();
    }
  }

  settle();
  if (QTest::currentTestFailed()) return;
  const std::int64_t untrimmed_at_end = veltrane::ui::testing::ResidentBytes();
  veltrane::ui::testing::ReturnFreeMemoryToSystem();
  const std::int64_t resident_at_end = veltrane::ui::testing::ResidentBytes();
  constexpr double kMiB = 1 << 20;
  qInfo("%d rounds in %lld ms: %lld computed, %lld reported, %d long pastes", kRounds,
        qint64(clock.elapsed()), qint64(computed), qint64(reports), long_pastes);
  qInfo(
      "resident after %d rounds %.2f MiB (%.2f before freed pages went back), at the end "
      "%.2f MiB (%.2f)",
      kWarmUpRounds, double(resident_after_warm_up) / kMiB, double(untrimmed_after_warm_up) / kMiB,
      double(resident_at_end) / kMiB, double(untrimmed_at_end) / kMiB);
  QVERIFY2(computed > kRounds / 10, "too few rounds computed a payment to test the label");
  QVERIFY2(reports > kRounds / 10, "too few rounds failed to test the reports");
  if (kResidentMemoryMeansSomething) {
    QVERIFY2(resident_after_warm_up > 0 && resident_at_end > 0, "/proc/self/statm could not be read");
    QVERIFY2(resident_at_end - resident_after_warm_up <= kAllowedGrowth,
             qPrintable(QStringLiteral("resident memory grew by %1 KiB after the first %2 rounds")
                            .arg((resident_at_end - resident_after_warm_up) / 1024)
                            .arg(kWarmUpRounds)));
  } else {
    qInfo("resident memory not compared: AddressSanitizer's quarantine holds freed memory");
  }
}

QTEST_MAIN(WindowStressTest)
#include "window_stress_test.moc"
