/*
 * Looks the names up through getenv, and falls back to "C" only where both come back empty.
 */
#include "app/user_locale.h"

#include <cstdlib>

namespace veltrane::app {

LocaleNames UserLocaleNames() {
  LocaleNames names = LocaleNamesFromEnvironment([](const char* variable) { return std::getenv(variable); });
  if (names.numeric.empty() && names.monetary.empty()) names.numeric = names.monetary = "C";
  return names;
}

}  // namespace veltrane::app
