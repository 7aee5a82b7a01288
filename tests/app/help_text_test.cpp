// The help's options wrapped between words only: lines of at most the width,
// a word longer than that whole on a line of its own, nothing lost.
#include <string>

#include <QtTest>

#include "app/help_text.h"

using veltrane::app::OptionsHelp;
using veltrane::app::WrappedBetweenWords;

class HelpTextTest final : public QObject {
  Q_OBJECT

 private slots:
  void wrapsBetweenWordsOnly_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("fits") << "The term in years." << 20 << QStringList{"The term in years."};
    QTest::newRow("exactly the width") << "aaaa bbbb" << 9 << QStringList{"aaaa bbbb"};
    QTest::newRow("one over the width") << "aaaa bbbbb" << 9 << QStringList{"aaaa", "bbbbb"};
    QTest::newRow("a word longer than the width, whole")
        << "as it saves it: Month,Date,Year,Payment,Extra, the money" << 12
        << QStringList{"as it saves", "it:", "Month,Date,Year,Payment,Extra,", "the money"};
    QTest::newRow("spaces run together") << "a   b  " << 5 << QStringList{"a b"};
    QTest::newRow("nothing") << "" << 5 << QStringList{""};
    // Columns are characters: "€" is three bytes and one column.
    QTest::newRow("characters, not bytes") << "5 € a b" << 5 << QStringList{"5 € a", "b"};
  }
  void wrapsBetweenWordsOnly() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QStringList, lines);
    QStringList wrapped;
    for (const std::string& line : WrappedBetweenWords(text.toStdString(), static_cast<std::size_t>(width)))
      wrapped << QString::fromStdString(line);
    QCOMPARE(wrapped, lines);
  }

  // The names in a column as wide as the widest, the descriptions beside it.
  void listsTheOptionsInColumns() {
    using veltrane::app::kNotATerm;
    using veltrane::app::kOnce;
    using veltrane::app::Option;
    const std::string long_word(90, 'y');
    const std::string csv_description = "x " + long_word;
    const veltrane::app::OptionRow options[] = {
        {Option::kYears, "years", "", "years", kOnce, kNotATerm, "The term in years."},
        {Option::kHelp, "help", "h", "", kOnce, kNotATerm, "Show this help and exit."},
        {Option::kCsv, "csv", "", "", kOnce, kNotATerm, csv_description}};
    QCOMPARE(QString::fromStdString(OptionsHelp(options)),
             QStringLiteral("  --years <years>  The term in years.\n"
                            "  -h, --help       Show this help and exit.\n"
                            "  --csv            x\n"
                            "                   ") +
                 QString(90, QLatin1Char('y')) + QLatin1Char('\n'));
  }
};

QTEST_APPLESS_MAIN(HelpTextTest)
#include "help_text_test.moc"
