// The user's locale as the program's start reads it from its own
// environment: the POSIX variables where any is set, and the C locale where
// none is.
#include <QtTest>

#include "app/user_locale.h"

class UserLocaleTest final : public QObject {
  Q_OBJECT

 private slots:
  void readsTheEnvironmentOrElseC_data() {
    QTest::addColumn<QString>("variables");
    QTest::addColumn<QString>("numeric");
    QTest::addColumn<QString>("monetary");
    QTest::newRow("LANG") << "LANG=de_DE.UTF-8"
                          << "de_DE.UTF-8"
                          << "de_DE.UTF-8";
    QTest::newRow("LC_ALL over the others") << "LC_ALL=ja_JP.UTF-8 LC_NUMERIC=fr_FR.UTF-8 LANG=de_DE.UTF-8"
                                            << "ja_JP.UTF-8"
                                            << "ja_JP.UTF-8";
    // One name set: the other is read as the C locale, as a POSIX program
    // reads it, not taken from the system.
    QTest::newRow("LC_MONETARY alone") << "LC_MONETARY=fr_FR.UTF-8"
                                       << ""
                                       << "fr_FR.UTF-8";
    QTest::newRow("nothing: C") << ""
                                << "C"
                                << "C";
  }
  void readsTheEnvironmentOrElseC() {
    QFETCH(QString, variables);
    QFETCH(QString, numeric);
    QFETCH(QString, monetary);
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LC_MONETARY", "LC_MESSAGES", "LANG"}) qunsetenv(name);
    for (const QString& variable : variables.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      const QStringList parts = variable.split(QLatin1Char('='));
      qputenv(parts[0].toLatin1().constData(), parts[1].toLatin1());
    }
    const veltrane::LocaleNames names = veltrane::app::UserLocaleNames();
    QCOMPARE(QString::fromStdString(names.numeric), numeric);
    QCOMPARE(QString::fromStdString(names.monetary), monetary);
  }
};

QTEST_APPLESS_MAIN(UserLocaleTest)
#include "user_locale_test.moc"
