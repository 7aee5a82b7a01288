#include "app/user_locale.h"

#include <cstdlib>

#include <QLocale>
#include <QString>

namespace veltrane::app {

LocaleNames UserLocaleNames() {
  LocaleNames names = LocaleNamesFromEnvironment([](const char* variable) { return std::getenv(variable); });
  if (names.numeric.empty() && names.monetary.empty()) {
    const std::string system = QLocale::system().name().toStdString();
    names = {system, system};
  }
  return names;
}

}  // namespace veltrane::app
