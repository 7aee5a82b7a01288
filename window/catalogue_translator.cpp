#include "window/catalogue_translator.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

namespace veltrane::ui {

CatalogueTranslator::CatalogueTranslator(Catalogue catalogue, QObject* parent)
    : QTranslator(parent), catalogue_(std::move(catalogue)) {}

QString CatalogueTranslator::translate(const char* /*context*/, const char* source_text,
                                       const char* disambiguation, int /*n*/) const {
  if (source_text == nullptr || catalogue_.IsEnglish()) return {};
  const std::string_view source(source_text);
  const std::string text = disambiguation != nullptr && *disambiguation != '\0'
                               ? catalogue_.TextIn(disambiguation, source)
                               : catalogue_.Text(source);
  // A null string lets Qt look further, and show the source where none has it.
  if (text == source) return {};
  return QString::fromStdString(text);
}

Qt::LayoutDirection LayoutDirectionOf(const Catalogue& catalogue) {
  // TRANSLATORS: write RTL for a language written from right to left (Arabic, Hebrew), else LTR.
  return catalogue.Text("QT_LAYOUT_DIRECTION") == "RTL" ? Qt::RightToLeft : Qt::LeftToRight;
}

bool LoadQtTranslation(const Catalogue& catalogue, QTranslator& translator) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  for (const std::string& language : catalogue.languages())
    if (translator.load(QLocale(QString::fromStdString(language)), QStringLiteral("qtbase"),
                        QStringLiteral("_"), folder))
      return true;
  return false;
}

QString CatalogueFolder() {
  return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/locale"));
}

}  // namespace veltrane::ui
