// From the names in the user's environment to the locale of the calculation.
#include <algorithm>

#include "calc/internal/icu_bridge.h"
#include "calc/locale.h"

namespace veltrane {
namespace {

constexpr std::string_view kFallbackId = "en_US";

bool IsAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiAlnum(char c) { return IsAsciiAlpha(c) || (c >= '0' && c <= '9'); }

// The script subtag a POSIX modifier names, or "" for modifiers such as @euro.
std::string_view ScriptOfModifier(std::string_view modifier) {
  if (modifier == "latin") return "Latn";
  if (modifier == "cyrillic") return "Cyrl";
  if (modifier == "devanagari") return "Deva";
  return "";
}

}  // namespace

std::string IcuLocaleId(std::string_view name) {
  std::string_view modifier;
  if (const auto at = name.find('@'); at != name.npos) {
    modifier = name.substr(at + 1);
    name = name.substr(0, at);
  }
  if (const auto dot = name.find('.'); dot != name.npos) name = name.substr(0, dot);
  if (name.empty() || name == "C" || name == "POSIX") return std::string(kFallbackId);

  // language[_Script][_COUNTRY], with "-" read as "_"; anything else is no locale we know.
  std::string id;
  for (char c : name) {
    if (c == '-') c = '_';
    if (!IsAsciiAlnum(c) && c != '_') return std::string(kFallbackId);
    id += c;
  }
  const auto language_end = id.find('_');
  const std::string language = id.substr(0, language_end);
  if (language.size() < 2 || language.size() > 3 ||
      !std::all_of(language.begin(), language.end(), IsAsciiAlpha))
    return std::string(kFallbackId);
  if (const auto script = ScriptOfModifier(modifier); !script.empty())
    id.insert(language.size(), std::string(1, '_').append(script));
  // A language ICU has no data for takes the main locale of its territory:
  // a person in Poland whose locale is csb_PL writes numbers as pl_PL does.
  if (HasLanguageData(id)) return WithLikelyCountry(id);
  const std::string main = MainLocaleOfTerritory(id);
  return main.empty() ? std::string(kFallbackId) : main;
}

LocaleNames LocaleNamesFromEnvironment(const std::function<const char*(const char*)>& lookup) {
  const auto first_set = [&](std::initializer_list<const char*> variables) {
    for (const char* variable : variables) {
      const char* value = lookup(variable);
      if (value != nullptr && *value != '\0') return std::string(value);
    }
    return std::string();
  };
  return {first_set({"LC_ALL", "LC_NUMERIC", "LANG"}), first_set({"LC_ALL", "LC_MONETARY", "LANG"}),
          MessageLanguages(lookup)};
}

std::vector<std::string> MessageLanguages(const std::function<const char*(const char*)>& lookup) {
  std::vector<std::string> languages;
  const auto value_of = [&](const char* variable) {
    const char* value = lookup(variable);
    return std::string_view(value == nullptr ? "" : value);
  };
  const std::string_view pseudo = value_of("VELTRANE_PSEUDO");
  if (pseudo == "1") languages.emplace_back("en_XA");
  else if (pseudo == "rtl") languages.emplace_back("ar_XB");
  for (std::string_view list = value_of("LANGUAGE"); !list.empty();) {
    const auto colon = list.find(':');
    if (const auto name = list.substr(0, colon); !name.empty()) languages.emplace_back(name);
    list = colon == list.npos ? std::string_view() : list.substr(colon + 1);
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const std::string_view name = value_of(variable); !name.empty()) {
      languages.emplace_back(name);
      break;
    }
  }
  return languages;
}

}  // namespace veltrane
