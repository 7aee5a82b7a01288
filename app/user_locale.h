// The user's locale, as the program's start reads it, once: the names of
// the numeric and the monetary locale from LC_ALL, LC_NUMERIC or
// LC_MONETARY, and LANG, as a POSIX program picks them; where none of them
// is set, the C locale, read as en_US.
//
//   LANG=de_DE.UTF-8                        {"de_DE.UTF-8", "de_DE.UTF-8"}
//   LC_MONETARY=fr_FR.UTF-8 LANG=en_US.UTF-8  {"en_US.UTF-8", "fr_FR.UTF-8"}
//   nothing set                             {"C", "C"}, read as en_US
// The message languages from LANGUAGE, LC_ALL, LC_MESSAGES and LANG
// (MessageLanguages); none where none is set, which is English.
#pragma once

#include "calc/locale.h"

namespace veltrane::app {

LocaleNames UserLocaleNames();

}  // namespace veltrane::app
