// The catalogue: placeholders filled, plural rules read and applied, compiled
// catalogues read (and refused where they are not one), the message
// languages taken from the environment in their order.
#include "calc/catalogue.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/internal/plural_rule.h"
#include "calc/locale.h"

namespace veltrane {
namespace {

// `{{` comes out as one brace and the `0}}` after it is copied as it stands, so `{{0}} {0}` gives
// `{0}} a`. Braces that hold no complete index also pass through unchanged.
TEST(Filled, PutsEachArgumentWhereItsIndexStands) {
  struct Case {
    const char* pattern;
    std::vector<std::string> arguments;
    const char* filled;
  };
  const Case cases[] = {
      {"{0} at {1}", {"$100.00", "6%"}, "$100.00 at 6%"},
      {"{1} zu {0}", {"6%", "$100.00"}, "$100.00 zu 6%"},  // reordered by the translator
      {"{0} and {0}", {"a"}, "a and a"},
      {"{0} then {2}", {"a", "b"}, "a then {2}"},  // an index without an argument shows
      {"{{0}} {0}", {"a"}, "{0}} a"},
      {"{x} {} {0", {"a"}, "{x} {} {0"},
      {"no placeholder", {"a"}, "no placeholder"},
      {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
  };
  for (const Case& c : cases) {
    std::vector<std::string_view> views(c.arguments.begin(), c.arguments.end());
    std::string filled;
    // The length of a braced list is fixed in the source, so each argument count needs its own
    // call. The last branch reads up to `views[10]`, so a row must have one, two or eleven
    // arguments; a new count needs a new case.
    switch (views.size()) {
      case 1: filled = Filled(c.pattern, {views[0]}); break;
      case 2: filled = Filled(c.pattern, {views[0], views[1]}); break;
      default:
        filled = Filled(c.pattern, {views[0], views[1], views[2], views[3], views[4], views[5], views[6],
                                    views[7], views[8], views[9], views[10]});
    }
    EXPECT_EQ(filled, c.filled) << c.pattern;
  }
}

// Each language's rule, as its catalogue's header writes it, with the forms
// CLDR gives the counts.
TEST(PluralRule, PicksEachLanguagesForm) {
  struct Case {
    const char* language;
    const char* expression;
    std::size_t forms;
    std::map<std::uint64_t, std::size_t> form_of;
  };
  // Two traces: Arabic 102 leaves 2 modulo 100, which is below both ranges, so it takes form 5,
  // while 2 itself takes form 2. Hebrew 10 fails `n > 10` and takes form 3, while 20 takes form 2.
  const Case cases[] = {
      {"en", "(n != 1)", 2, {{0, 1}, {1, 0}, {2, 1}, {11, 1}}},
      {"fr", "(n > 1)", 2, {{0, 0}, {1, 0}, {2, 1}, {100, 1}}},
      {"ja", "0", 1, {{0, 0}, {1, 0}, {1000000, 0}}},
      {"ar",
       "(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5)",
       6,
       {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {10, 3}, {11, 4}, {99, 4}, {100, 5}, {102, 5}, {103, 3}, {111, 4}}},
      {"he",
       "(n == 1 ? 0 : n == 2 ? 1 : (n > 10 && n % 10 == 0) ? 2 : 3)",
       4,
       {{1, 0}, {2, 1}, {20, 2}, {3, 3}, {10, 3}}},
  };
  for (const Case& c : cases) {
    const auto rule = PluralRule::Parse(c.expression, c.forms);
    // Stops the test here, since the loop below dereferences the rule.
    ASSERT_TRUE(rule) << c.language;
    for (const auto& [n, form] : c.form_of) EXPECT_EQ(rule->Form(n), form) << c.language << " n=" << n;
  }
}

TEST(PluralRule, RefusesWhatIsNoExpression) {
  for (const char* expression : {"", "n +", "(n != 1", "n ? 1", "x", "n != 1)", "n === 1"})
    EXPECT_FALSE(PluralRule::Parse(expression, 2)) << expression;
  // With no forms there is no last form to fall back on, so even a valid expression is refused.
  EXPECT_FALSE(PluralRule::Parse("n != 1", 0));
  // The parentheses balance, so it is the depth of nesting that is refused here.
  EXPECT_FALSE(PluralRule::Parse(std::string(200, '(') + "n" + std::string(200, ')'), 2));
  // A form out of range, or a division by zero, is the last form.
  EXPECT_EQ(PluralRule::Parse("n + 5", 2)->Form(1), 1u);
  // At n = 1 the divisor is 0, which gives index 2, the last of three forms.
  EXPECT_EQ(PluralRule::Parse("n / (n - 1)", 3)->Form(1), 2u);
}

// A compiled catalogue written as msgfmt writes one: the header, then
// messages, each id and text as NUL-ended strings after the two tables.
std::string MoFile(const std::vector<std::pair<std::string, std::string>>& messages,
                   bool big_endian = false) {
  std::string tables, strings;
  const std::uint32_t count = static_cast<std::uint32_t>(messages.size());
  // The header is seven words of 4 bytes, and each message has an 8-byte entry in both tables.
  // Four messages put the first string at 28 + 64 = 92.
  const std::uint32_t strings_start = 28 + 16 * count;
  const auto word = [big_endian](std::string& out, std::uint32_t value) {
    // The value 28 is written 1C 00 00 00 in little-endian order and 00 00 00 1C in big-endian.
    for (int i = 0; i < 4; ++i) out += char((value >> (big_endian ? 24 - 8 * i : 8 * i)) & 0xFF);
  };
  std::string header;
  // The magic number goes through `word` like the rest, so its byte order tells a reader how to
  // read every other word.
  word(header, 0x950412DE);
  word(header, 0);
  word(header, count);
  word(header, 28);
  word(header, 28 + 8 * count);
  // Size and offset of the optional hash table: zero, as none is written.
  word(header, 0);
  word(header, 0);
  std::string originals, translations;
  for (const auto& [id, text] : messages) {
    word(originals, static_cast<std::uint32_t>(id.size()));
    // The offset must be taken before the string is appended. In a file of four messages the empty
    // id is at 92 and, after its NUL, the next id is at 93. The length leaves out the closing NUL
    // but counts one inside a plural id.
    word(originals, strings_start + static_cast<std::uint32_t>(strings.size()));
    strings += id + '\0';
  }
  for (const auto& [id, text] : messages) {
    word(translations, static_cast<std::uint32_t>(text.size()));
    word(translations, strings_start + static_cast<std::uint32_t>(strings.size()));
    strings += text + '\0';
  }
  // The tables must follow in this order, because the header gives their offsets as 28 and 28 + 8
  // * count.
  return header + originals + translations + strings;
}

// The empty id carries the catalogue's header, with its plural rule. `\x04` parts a context from
// its text. Plural entries hold a NUL, so their lengths are given, or the string would end at the
// singular: 11 + 1 + 12 = 24 bytes and 8 + 1 + 9 = 18. `MoFile` does not sort, so the ids are
// listed in byte order, as the format wants them.
const std::vector<std::pair<std::string, std::string>> kGerman = {
    {"", "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; plural=(n != 1);\n"},
    {"Loan Amount", "Darlehensbetrag"},
    {"years and months\x04{0} {1}", "{0} und {1}"},
    {std::string("{0} payment\0{0} payments", 24), std::string("{0} Rate\0{0} Raten", 18)},
};

TEST(CatalogueFromMo, ReadsTextsContextsAndPluralsInEitherByteOrder) {
  for (const bool big_endian : {false, true}) {
    const Catalogue german = Catalogue().Then(CatalogueFromMo(MoFile(kGerman, big_endian), "de"));
    ASSERT_EQ(german.languages(), std::vector<std::string>{"de"});
    EXPECT_EQ(german.Text("Loan Amount"), "Darlehensbetrag");
    EXPECT_EQ(german.Text("Annual Rate"), "Annual Rate");  // not in it: the English
    EXPECT_EQ(german.TextIn("years and months", "{0} {1}"), "{0} und {1}");
    EXPECT_EQ(german.Text("{0} {1}"), "{0} {1}");  // the same text without its context
    EXPECT_EQ(german.Plural("{0} payment", "{0} payments", 1), "{0} Rate");
    EXPECT_EQ(german.Plural("{0} payment", "{0} payments", 2), "{0} Raten");
    // The form goes by the magnitude: -1 counts as 1 and takes the singular.
    EXPECT_EQ(german.Plural("{0} payment", "{0} payments", -1), "{0} Rate");
    // A plural message that is missing falls back to the English pair and the English rule.
    EXPECT_EQ(german.Plural("{0} month", "{0} months", 2), "{0} months");
  }
}

TEST(CatalogueFromMo, RefusesWhatIsNoCatalogue) {
  const std::string whole = MoFile(kGerman);
  EXPECT_EQ(CatalogueFromMo("", "de"), nullptr);
  // Longer than the 28-byte header, so its length alone does not rule it out.
  EXPECT_EQ(CatalogueFromMo("not a catalogue at all, but long enough", "de"), nullptr);
  // Cut anywhere inside its tables or strings, it is refused, not read past its end.
  for (std::size_t size = 4; size < whole.size(); size += 7)
    EXPECT_EQ(CatalogueFromMo(whole.substr(0, size), "de"), nullptr) << size;
}

TEST(Catalogue, LooksInEachLanguageInTurnThenEnglish) {
  const Catalogue english;
  EXPECT_TRUE(english.IsEnglish());
  EXPECT_EQ(english.Text("Loan Amount"), "Loan Amount");
  EXPECT_EQ(english.Plural("{0} payment", "{0} payments", 1), "{0} payment");
  EXPECT_EQ(english.Plural("{0} payment", "{0} payments", 0), "{0} payments");
  // A French catalogue that lacks a message leaves it to the German one after it.
  const auto french = CatalogueFromMo(MoFile({{"", "Plural-Forms: nplurals=2; plural=(n > 1);\n"},
                                              {std::string("{0} payment\0{0} payments", 24),
                                               std::string("{0} mensualité\0{0} mensualités", 32)}}),
                                      "fr");
  // Order sets priority: French is asked first. `english` is const and stays empty.
  const Catalogue both = english.Then(french).Then(CatalogueFromMo(MoFile(kGerman), "de"));
  EXPECT_EQ(both.Text("Loan Amount"), "Darlehensbetrag");
  // The rule comes from the catalogue that has the message; the German rule would make 0 a plural.
  EXPECT_EQ(both.Plural("{0} payment", "{0} payments", 0), "{0} mensualité");  // French: 0 is singular
  EXPECT_EQ(both.Plural("{0} payment", "{0} payments", 2), "{0} mensualités");
}

TEST(MessageLanguages, FollowLanguageThenTheMessageLocale) {
  struct Case {
    std::map<std::string, std::string> environment;
    std::vector<std::string> languages;
  };
  // An empty value counts as unset, so an empty `LC_ALL` gives way to `LANG`, and empty parts of
  // `LANGUAGE` are dropped. `LANGUAGE` adds its entries ahead of the locale's own instead of
  // replacing it.
  const Case cases[] = {
      {{}, {}},
      {{{"LANG", "de_DE.UTF-8"}}, {"de_DE.UTF-8"}},
      {{{"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, {"fr_FR.UTF-8"}},
      {{{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, {"ja_JP.UTF-8"}},
      {{{"LANGUAGE", "fr:de"}, {"LANG", "es_ES.UTF-8"}}, {"fr", "de", "es_ES.UTF-8"}},
      {{{"LANGUAGE", ":ar::"}, {"LC_ALL", ""}, {"LANG", "he_IL"}}, {"ar", "he_IL"}},
      // The numeric and monetary locales do not count.
      {{{"LC_NUMERIC", "de_DE.UTF-8"}, {"LC_MONETARY", "de_DE.UTF-8"}}, {}},
      {{{"VELTRANE_PSEUDO", "1"}, {"LANG", "de_DE"}}, {"en_XA", "de_DE"}},
      {{{"VELTRANE_PSEUDO", "rtl"}}, {"ar_XB"}},
      {{{"VELTRANE_PSEUDO", "0"}}, {}},
  };
  for (const Case& c : cases) {
    // Like `getenv`, returns null for an unset variable and a pointer to an empty string for an
    // empty one. The pointers stay valid because the row's map outlives both calls.
    const auto lookup = [&](const char* variable) -> const char* {
      const auto found = c.environment.find(variable);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(MessageLanguages(lookup), c.languages);
    // The full reading of the locale names must give the same list as the direct call.
    EXPECT_EQ(LocaleNamesFromEnvironment(lookup).languages, c.languages);
  }
}

}  // namespace
}  // namespace veltrane
