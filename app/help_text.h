// The options' part of --help as a terminal shows it: each option's names and
// value in a column, its description beside them, wrapped between words only,
// so that no word is cut ("Month,Date,Year,Payment,…" stays whole); a word
// longer than the room beside the names stands whole on a line of its own.
//
//   OptionsHelp({--years, -h/--help})  "  --years <years>  The term in years, ...\n"
//                                      "  -h, --help       Show this help and exit.\n"
#pragma once

#include <string>
#include <vector>

#include <QCommandLineOption>
#include <QString>
#include <QStringList>

namespace veltrane::app {

// The lines of the help's width, 79 columns.
inline constexpr qsizetype kHelpWidth = 79;

std::string OptionsHelp(const std::vector<const QCommandLineOption*>& options);

// `text`'s words, as split at spaces, in lines of at most `width` columns,
// a word longer than that alone on its line.
QStringList WrappedBetweenWords(const QString& text, qsizetype width);

}  // namespace veltrane::app
