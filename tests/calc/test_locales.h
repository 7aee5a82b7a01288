// Locales for tests, each built once: building one reads ICU's data.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "calc/locale.h"

namespace veltrane::testing {

inline const Locale& TestLocale(const std::string& name) {
  static std::map<std::string, Locale, std::less<>> built;
  auto it = built.find(name);
  if (it == built.end()) it = built.emplace(name, Locale::FromName(name)).first;
  return it->second;
}

}  // namespace veltrane::testing
