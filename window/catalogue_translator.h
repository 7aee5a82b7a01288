// Qt's texts (tr()) looked up in the program's catalogue: one catalogue for
// the core's sentences and the windows' captions, menus and names. Messages
// the catalogue lacks, Qt's own among them, go on to Qt's other translators
// or stay as written.
#pragma once

#include <QString>
#include <QTranslator>

#include "calc/catalogue.h"

namespace veltrane::ui {

class CatalogueTranslator final : public QTranslator {
 public:
  explicit CatalogueTranslator(Catalogue catalogue, QObject* parent = nullptr);

  QString translate(const char* context, const char* source_text, const char* disambiguation,
                    int n) const override;
  bool isEmpty() const override { return catalogue_.IsEnglish(); }

 private:
  Catalogue catalogue_;
};

// The direction the catalogue's language is written in, as its translator
// says: right to left for Arabic and Hebrew.
Qt::LayoutDirection LayoutDirectionOf(const Catalogue& catalogue);

// Qt's own translation of its texts for the first of `catalogue`'s
// languages that Qt has one for, loaded into `translator`; false where none
// has one (English, the pseudo-languages).
bool LoadQtTranslation(const Catalogue& catalogue, QTranslator& translator);

// The folder of the compiled catalogues, <lang>/LC_MESSAGES/veltrane.mo: the
// share/locale beside the program's folder, in the build tree as installed.
QString CatalogueFolder();

}  // namespace veltrane::ui
