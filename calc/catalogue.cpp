/*
 * Turns compiled message catalogues into lookup tables and answers text requests from a chain of
 * them. ReadCatalogue finds one file per wanted language, CatalogueFromMo decodes its bytes
 * through MoReader into a Table, and Then appends that table to a copy of the catalogue. Lookups
 * walk the tables in order and fall back to the English the caller passed in. Tables are shared
 * and const once built, so copying a catalogue copies pointers, not messages.
 */
#include "calc/catalogue.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <unordered_map>
#include <utility>

#include "calc/internal/plural_rule.h"

namespace veltrane {

struct Catalogue::Table {
  std::string language;
  // Also holds messages with a context, under the joined key that TextIn builds.
  std::unordered_map<std::string, std::string> texts;
  // Keyed by the singular; the forms in the order the rule counts them.
  std::unordered_map<std::string, std::vector<std::string>> plurals;
  // Stays at the default rule when the catalogue has no header entry or its plural line can't be
  // parsed.
  PluralRule rule;
};

namespace {

// A compiled catalogue's 32-bit words, in the byte order its magic number says.
class MoReader {
 public:
  explicit MoReader(std::string_view bytes) : bytes_(bytes) {}

  // Must run before the public Word or String, since it sets the byte order they use. The first
  // word is read as little-endian: a match means the file is too, and the same four bytes reversed
  // mean big-endian. Input shorter than four bytes yields no word, matches neither and is refused.
  bool ReadMagic() {
    const auto little = Word(0, false);
    if (little == 0x950412DEu) return true;
    if (little == 0xDE120495u) {
      big_endian_ = true;
      return true;
    }
    return false;
  }
  std::optional<std::uint32_t> Word(std::size_t offset) const { return Word(offset, big_endian_); }
  // The string whose length and offset stand at `descriptor`.
  std::optional<std::string_view> String(std::size_t descriptor) const {
    const auto length = Word(descriptor);
    const auto offset = Word(descriptor + 4);
    // The offset is checked first so that the subtraction can't wrap; offset plus length is never
    // computed, as it could overflow where size_t has 32 bits.
    if (!length || !offset || *offset > bytes_.size() || *length > bytes_.size() - *offset)
      return std::nullopt;
    return bytes_.substr(*offset, *length);
  }

 private:
  std::optional<std::uint32_t> Word(std::size_t offset, bool big_endian) const {
    if (offset > bytes_.size() || bytes_.size() - offset < 4) return std::nullopt;
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i) {
      // Bytes are taken most significant first: offsets 0, 1, 2, 3 for big-endian, 3, 2, 1, 0 for
      // little-endian.
      const auto byte = static_cast<unsigned char>(bytes_[offset + std::size_t(big_endian ? i : 3 - i)]);
      word = (word << 8) | byte;
    }
    return word;
  }

  std::string_view bytes_;
  bool big_endian_ = false;
};

// "nplurals=2; plural=(n != 1);" from the header's Plural-Forms line.
PluralRule RuleOfHeader(std::string_view header) {
  constexpr std::string_view kField = "Plural-Forms:";
  const auto field = header.find(kField);
  if (field == header.npos) return {};
  std::string_view line = header.substr(field + kField.size());
  line = line.substr(0, line.find('\n'));
  const auto count_at = line.find("nplurals=");
  // The expression is sought only after the count. In "nplurals=2; plural=(n != 1);" the count is
  // at 0, "plural=" at 12, and the expression starts at 19 and ends before the semicolon.
  const auto rule_at = line.find("plural=", count_at == line.npos ? 0 : count_at + 9);
  if (count_at == line.npos || rule_at == line.npos) return {};
  std::string_view count_text = line.substr(count_at + 9);
  std::size_t forms = 0;
  if (std::from_chars(count_text.data(), count_text.data() + count_text.size(), forms).ec != std::errc())
    return {};
  std::string_view expression = line.substr(rule_at + 7);
  expression = expression.substr(0, expression.find(';'));
  return PluralRule::Parse(expression, forms).value_or(PluralRule{});
}

// Empty parts are kept, so a form's index stays its position in the text: "a", NUL, NUL, "b" gives
// "a", "" and "b". Empty text gives one empty part.
std::vector<std::string> SplitAtNul(std::string_view text) {
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const auto end = text.find('\0', start);
    parts.emplace_back(text.substr(start, end == text.npos ? text.npos : end - start));
    if (end == text.npos) return parts;
    start = end + 1;
  }
}

std::optional<std::string> FileContents(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  // By the character: a catalogue is a few kilobytes, and fread would be the
  // core library's one C function that has a fortified variant.
  std::string contents;
  // An int, not a char, so that a 0xFF byte stays distinct from EOF.
  for (int c; (c = std::getc(file)) != EOF;) contents += static_cast<char>(c);
  // EOF also ends the loop on a read error, so the flag is read before fclose ends the stream's
  // life.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return contents;
}

// "de_DE.UTF-8@euro" -> {"de_DE", "de"}; "C" and "POSIX" are English.
std::vector<std::string> CatalogueNames(std::string_view language) {
  language = language.substr(0, language.find_first_of(".@"));
  if (language.empty() || language == "C" || language == "POSIX") return {};
  std::vector<std::string> names{std::string(language)};
  if (const auto underscore = language.find('_'); underscore != language.npos)
    names.emplace_back(language.substr(0, underscore));
  return names;
}

}  // namespace

std::shared_ptr<const Catalogue::Table> CatalogueFromMo(std::string_view bytes, std::string language) {
  MoReader reader(bytes);
  if (!reader.ReadMagic()) return nullptr;
  const auto count = reader.Word(8);
  const auto originals = reader.Word(12);
  const auto translations = reader.Word(16);
  // Each message needs an 8-byte descriptor in both tables, so 160 bytes can describe at most 10;
  // a larger count is refused before the loop.
  if (!count || !originals || !translations || *count > bytes.size() / 16) return nullptr;
  auto table = std::make_shared<Catalogue::Table>();
  table->language = std::move(language);
  for (std::uint32_t i = 0; i < *count; ++i) {
    const auto id = reader.String(std::size_t(*originals) + 8u * i);
    const auto text = reader.String(std::size_t(*translations) + 8u * i);
    if (!id || !text) return nullptr;
    // The empty id carries the header, not a message. It sets the plural rule and is kept out of
    // the texts, so Text("") can't return the header.
    if (id->empty()) {
      table->rule = RuleOfHeader(*text);
      continue;
    }
    // A plural id is the singular, a NUL, then the plural. Only the singular becomes the key, and
    // the message goes to plurals alone, so Text doesn't find it.
    if (const auto nul = id->find('\0'); nul != id->npos)
      table->plurals.emplace(std::string(id->substr(0, nul)), SplitAtNul(*text));
    else table->texts.emplace(std::string(*id), std::string(*text));
  }
  return table;
}

Catalogue ReadCatalogue(const std::vector<std::string>& languages, const std::string& folder) {
  Catalogue catalogue;
  for (const std::string& language : languages) {
    for (const std::string& name : CatalogueNames(language)) {
      const auto contents = FileContents(folder + "/" + name + "/LC_MESSAGES/veltrane.mo");
      if (!contents) continue;
      // A file that doesn't decode is treated like an absent one, and the next, shorter name is
      // tried. The first that decodes ends the search for this language, so "de" isn't added
      // behind "de_DE". The table records the name that was found, not the one asked for.
      if (auto table = CatalogueFromMo(*contents, name)) {
        catalogue = catalogue.Then(std::move(table));
        break;
      }
    }
  }
  return catalogue;
}

// Leaves this catalogue unchanged; a null table gives a plain copy.
Catalogue Catalogue::Then(std::shared_ptr<const Table> table) const {
  Catalogue longer = *this;
  if (table) longer.tables_.push_back(std::move(table));
  return longer;
}

std::shared_ptr<const Catalogue::Table> Catalogue::first_table() const {
  return tables_.empty() ? nullptr : tables_.front();
}

std::vector<std::string> Catalogue::languages() const {
  std::vector<std::string> names;
  for (const auto& table : tables_) names.push_back(table->language);
  return names;
}

// An empty translation counts as missing, so the search goes on to the next language.
std::string Catalogue::Text(std::string_view id) const {
  const std::string key(id);
  for (const auto& table : tables_)
    if (const auto found = table->texts.find(key); found != table->texts.end() && !found->second.empty())
      return found->second;
  return key;
}

// The fallback is the bare id, so the context never reaches the reader.
std::string Catalogue::TextIn(std::string_view context, std::string_view id) const {
  // A compiled catalogue keys such a message as "context\x04id".
  std::string key(context);
  key += '\x04';
  key += id;
  for (const auto& table : tables_)
    if (const auto found = table->texts.find(key); found != table->texts.end() && !found->second.empty())
      return found->second;
  return std::string(id);
}

std::string Catalogue::Plural(std::string_view singular, std::string_view plural, std::int64_t n) const {
  // The rules count magnitudes, as gettext's unsigned count does.
  const std::uint64_t count = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  const std::string key(singular);
  for (const auto& table : tables_) {
    const auto found = table->plurals.find(key);
    if (found == table->plurals.end()) continue;
    // The rule may pick a form the message lacks or leaves empty; the next language is then asked.
    // With no form found, n = -1 has count 1 and takes the singular.
    const std::size_t form = table->rule.Form(count);
    if (form < found->second.size() && !found->second[form].empty()) return found->second[form];
  }
  return std::string(count == 1 ? singular : plural);
}

std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
  std::string filled;
  filled.reserve(pattern.size() + 32);
  for (std::size_t i = 0; i < pattern.size();) {
    // Tested before placeholders, so "{{0}" comes out as "{0}" and its digit isn't taken as an
    // index.
    if (pattern[i] == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
      filled += '{';
      i += 2;
      continue;
    }
    if (pattern[i] == '{') {
      const auto close = pattern.find('}', i);
      std::size_t index = 0;
      const char* first = pattern.data() + i + 1;
      // Without a closing brace the range is empty, so from_chars fails and the brace is copied as
      // text.
      const char* last = pattern.data() + (close == pattern.npos ? i + 1 : close);
      const auto [end, error] = std::from_chars(first, last, index);
      // The digits must fill the whole space between the braces: "{}" and "{0x}" stay as written,
      // as does "{2}" with two arguments. Inserted arguments aren't scanned again, so braces
      // inside them are left alone.
      if (close != pattern.npos && error == std::errc() && end == last && last != first &&
          index < arguments.size()) {
        filled += *(arguments.begin() + index);
        i = close + 1;
        continue;
      }
    }
    filled += pattern[i++];
  }
  return filled;
}

}  // namespace veltrane
