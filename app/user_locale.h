// The user's locale, as the program's start reads it, once: the names of
// the numeric and the monetary locale from LC_ALL, LC_NUMERIC or
// LC_MONETARY, and LANG, as a POSIX program picks them; where none of them
// is set, the system's locale as Qt reads it, which is how Windows and macOS,
// whose settings are not in the environment, give theirs.
//
//   LANG=de_DE.UTF-8                        {"de_DE.UTF-8", "de_DE.UTF-8"}
//   LC_MONETARY=fr_FR.UTF-8 LANG=en_US.UTF-8  {"en_US.UTF-8", "fr_FR.UTF-8"}
//   nothing set, on Linux                   {"C", "C"}, read as en_US
//   nothing set, on Windows in Germany      {"de_DE", "de_DE"}
// The message languages likewise: LANGUAGE, LC_ALL, LC_MESSAGES, LANG
// (MessageLanguages), else the system's UI languages.
#pragma once

#include "calc/locale.h"

namespace veltrane::app {

LocaleNames UserLocaleNames();

}  // namespace veltrane::app
