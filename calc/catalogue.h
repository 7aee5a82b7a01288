// The language of the program's texts, as a value: the sentences, captions
// and names a person reads, looked up by their English text (the message id)
// in the catalogues of the user's message languages, in order. The core
// writes every text through one; it reads no files of the system's and
// calls no library's translation functions, so that it builds wherever C++
// does. The program's start fills one from the catalogue files
// (CatalogueFromMo, ReadCatalogue) and passes it in with the Locale.
//
// To mark a text: write it as `catalogue.Text("The loan amount")`, a count's
// as `catalogue.Plural("{0} payment", "{0} payments", n)`, one whose
// English means two things as `catalogue.TextIn("context", "{0} {1}")`, a text kept in a
// table and looked up later as `TextId("full stop")`; the build's message
// extraction finds those four (and Qt's tr()) in the sources. Figures go in
// as positional placeholders, {0} {1}, filled by Filled() with texts already
// written in the numeric locale's way, so that a translator may reorder them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane {

class Catalogue {
 public:
  // English: every text as the sources write it.
  Catalogue() = default;

  // The text `id` in the first language that has it, else `id` itself.
  std::string Text(std::string_view id) const;
  // The same for a text whose English is another's with another meaning:
  // TextIn("years and months", "{0} {1}").
  std::string TextIn(std::string_view context, std::string_view id) const;
  // The form of `singular`/`plural` for the count `n`, by the plural rule of
  // the first language that has the message; English's (1 singular, else
  // plural) where none has it.
  std::string Plural(std::string_view singular, std::string_view plural, std::int64_t n) const;

  // The languages looked in, in order: {"de"}; empty for English.
  std::vector<std::string> languages() const;
  bool IsEnglish() const { return tables_.empty(); }

  // One language's messages (a compiled catalogue's, CatalogueFromMo),
  // looked in after those already in this one.
  struct Table;
  Catalogue Then(std::shared_ptr<const Table> table) const;
  std::shared_ptr<const Table> first_table() const;

 private:
  std::vector<std::shared_ptr<const Table>> tables_;
};

// A compiled message catalogue (gettext's .mo format, either byte order) as
// the messages of `language`; nullptr where `bytes` are not one.
std::shared_ptr<const Catalogue::Table> CatalogueFromMo(std::string_view bytes, std::string language);

// The catalogue of the program's domain for `languages` (POSIX names,
// "de_DE.UTF-8", "ar", the most wanted first), from
// `folder`/<language>/LC_MESSAGES/veltrane.mo, trying "de_DE" then "de" for
// "de_DE.UTF-8"; languages without a readable file are passed over, and
// English ends every list.
Catalogue ReadCatalogue(const std::vector<std::string>& languages, const std::string& folder);

// `pattern` with {0}, {1}, ... replaced by `arguments` in that order of
// index, wherever they stand; "{{" writes "{". An index without an argument
// stays as written, so that a catalogue's mistake shows.
//   Filled("{1} at {0}", {"6%", "$100.00"})   "$100.00 at 6%"
std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> arguments);

// A text marked for the catalogues where it is written, translated later
// where it is shown (a table of names): TextId("full stop").
constexpr const char* TextId(const char* id) { return id; }

}  // namespace veltrane
