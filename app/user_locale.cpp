#include "app/user_locale.h"

#include <cstdlib>

#include <QLocale>
#include <QString>

namespace veltrane::app {

LocaleNames UserLocaleNames() {
  LocaleNames names = LocaleNamesFromEnvironment([](const char* variable) { return std::getenv(variable); });
  if (names.numeric.empty() && names.monetary.empty()) {
    const std::string system = QLocale::system().name().toStdString();
    names.numeric = names.monetary = system;
  }
  // Where the environment names no message language, the system's UI
  // languages, as Windows and macOS give them ("de-DE").
  if (names.languages.empty())
    for (const QString& language : QLocale::system().uiLanguages())
      names.languages.push_back(QString(language).replace(QLatin1Char('-'), QLatin1Char('_')).toStdString());
  return names;
}

}  // namespace veltrane::app
