// The help's options wrapped between words only: lines of at most the width,
// a word longer than that whole on a line of its own, nothing lost.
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
  }
  void wrapsBetweenWordsOnly() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QStringList, lines);
    QCOMPARE(WrappedBetweenWords(text, width), lines);
  }

  // The names in a column as wide as the widest, the descriptions beside it.
  void listsTheOptionsInColumns() {
    const QCommandLineOption years{QStringLiteral("years"), QStringLiteral("The term in years."),
                                   QStringLiteral("years")};
    const QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit.")};
    const QCommandLineOption csv{QStringLiteral("csv"), QStringLiteral("x ") + QString(90, QLatin1Char('y'))};
    QCOMPARE(QString::fromStdString(OptionsHelp({&years, &help, &csv})),
             QStringLiteral("  --years <years>  The term in years.\n"
                            "  -h, --help       Show this help and exit.\n"
                            "  --csv            x\n"
                            "                   ") +
                 QString(90, QLatin1Char('y')) + QLatin1Char('\n'));
  }
};

QTEST_APPLESS_MAIN(HelpTextTest)
#include "help_text_test.moc"
