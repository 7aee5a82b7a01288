#include "app/help_text.h"

#include <algorithm>

namespace veltrane::app {
namespace {

// "-h, --help", "--years <years>".
QString NamesOf(const QCommandLineOption& option) {
  QStringList names;
  for (const QString& name : option.names())
    names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
  QString shown = names.join(QStringLiteral(", "));
  if (!option.valueName().isEmpty()) shown += QStringLiteral(" <") + option.valueName() + QLatin1Char('>');
  return shown;
}

}  // namespace

QStringList WrappedBetweenWords(const QString& text, qsizetype width) {
  QStringList lines;
  QString line;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
      lines << line;
      line.clear();
    }
    if (!line.isEmpty()) line += QLatin1Char(' ');
    line += word;
  }
  if (!line.isEmpty() || lines.isEmpty()) lines << line;
  return lines;
}

std::string OptionsHelp(const std::vector<const QCommandLineOption*>& options) {
  constexpr qsizetype kIndent = 2, kGap = 2;
  qsizetype names_width = 0;
  for (const QCommandLineOption* option : options)
    names_width = std::max(names_width, NamesOf(*option).size());
  const qsizetype column = kIndent + names_width + kGap;
  const QString blank(column, QLatin1Char(' '));
  QString help;
  for (const QCommandLineOption* option : options) {
    const QStringList lines = WrappedBetweenWords(option->description(), kHelpWidth - column);
    help += QString(kIndent, QLatin1Char(' ')) + NamesOf(*option).leftJustified(names_width + kGap) +
            lines.join(QLatin1Char('\n') + blank) + QLatin1Char('\n');
  }
  return help.toStdString();
}

}  // namespace veltrane::app
