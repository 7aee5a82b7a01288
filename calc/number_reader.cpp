#include "calc/number_reader.h"

#include <optional>
#include <vector>

#include "calc/utf8.h"

namespace veltrane {
namespace {

using Text = std::u32string_view;

bool IsSpaceLike(char32_t c) { return c == U' ' || c == 0xA0 || c == 0x2007 || c == 0x202F; }
bool IsBlank(char32_t c) { return IsSpaceLike(c) || c == U'\t' || IsBidiMark(c); }

Text TrimStart(Text s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  return s;
}
Text TrimEnd(Text s) {
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool StartsWith(Text s, Text prefix) {
  return !prefix.empty() && s.substr(0, prefix.size()) == prefix;
}

// 0 to 9, or -1 for a character that is not a digit.
int DigitValue(char32_t c, const NumberSymbols& symbols) {
  if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
  for (int value = 0; value < 10; ++value)
    if (c == symbols.digits[value]) return value;
  return -1;
}

// The length of the group separator at the start of s, or 0. A person types
// a space for a no-break space and an apostrophe for U+2019.
std::size_t GroupSeparatorLength(Text s, const NumberSymbols& symbols) {
  const std::u32string& separator = symbols.group_separator;
  if (symbols.primary_group == 0 || separator.empty() || s.empty()) return 0;
  if (StartsWith(s, separator)) return separator.size();
  if (separator.size() == 1) {
    if (IsSpaceLike(separator[0]) && IsSpaceLike(s[0])) return 1;
    if (separator[0] == U'\u2019' && s[0] == U'\'') return 1;
  }
  return 0;
}

// Groups as the locale writes them: en_US {1, 234, 567}, en_IN {12, 34, 567}.
bool GroupsAreWellFormed(const std::vector<std::size_t>& groups, const NumberSymbols& symbols) {
  if (groups.size() == 1) return true;  // written without grouping
  const auto primary = static_cast<std::size_t>(symbols.primary_group);
  const auto secondary = static_cast<std::size_t>(symbols.secondary_group);
  if (groups.back() != primary) return false;
  if (groups.front() == 0 || groups.front() > secondary) return false;
  for (std::size_t i = 1; i + 1 < groups.size(); ++i)
    if (groups[i] != secondary) return false;
  return true;
}

// number := integer [decimal-separator digit*] | decimal-separator digit+, and nothing after.
std::optional<DecimalDigits> ReadUnsigned(Text s, const NumberSymbols& symbols) {
  DecimalDigits result;
  std::vector<std::size_t> groups{0};
  std::size_t pos = 0;
  while (pos < s.size()) {
    if (const int digit = DigitValue(s[pos], symbols); digit >= 0) {
      result.integer += static_cast<char>('0' + digit);
      ++groups.back();
      ++pos;
    } else if (const std::size_t length = GroupSeparatorLength(s.substr(pos), symbols)) {
      if (groups.back() == 0) return std::nullopt;
      groups.push_back(0);
      pos += length;
    } else {
      break;
    }
  }
  if (!GroupsAreWellFormed(groups, symbols)) return std::nullopt;
  if (StartsWith(s.substr(pos), symbols.decimal_separator)) {
    pos += symbols.decimal_separator.size();
    for (; pos < s.size(); ++pos) {
      const int digit = DigitValue(s[pos], symbols);
      if (digit < 0) break;
      result.fraction += static_cast<char>('0' + digit);
    }
  }
  if (pos != s.size() || (result.integer.empty() && result.fraction.empty())) return std::nullopt;
  return result;
}

bool IsMinus(char32_t c, const NumberSymbols& symbols) {
  return c == U'-' || (symbols.minus_sign.size() == 1 && c == symbols.minus_sign[0]);
}

// [sign] number
std::optional<DecimalDigits> ReadSigned(Text s, const NumberSymbols& symbols) {
  bool negative = false;
  if (StartsWith(s, U"-")) {
    negative = true, s.remove_prefix(1);
  } else if (StartsWith(s, U"+")) {
    s.remove_prefix(1);
  } else if (StartsWith(s, symbols.minus_sign)) {
    negative = true, s.remove_prefix(symbols.minus_sign.size());
  } else if (StartsWith(s, symbols.plus_sign)) {
    s.remove_prefix(symbols.plus_sign.size());
  }
  auto result = ReadUnsigned(s, symbols);
  if (result) result->negative = negative;
  return result;
}

bool SameAffixCharacter(char32_t typed, char32_t expected, const NumberSymbols& symbols) {
  return typed == expected || (IsMinus(typed, symbols) && IsMinus(expected, symbols));
}

// s with `affix` taken off its start; blanks in and around the affix are optional.
std::optional<Text> WithoutPrefix(Text s, Text affix, const NumberSymbols& symbols) {
  for (char32_t expected : affix) {
    if (IsBlank(expected)) continue;
    s = TrimStart(s);
    if (s.empty() || !SameAffixCharacter(s.front(), expected, symbols)) return std::nullopt;
    s.remove_prefix(1);
  }
  return TrimStart(s);
}

std::optional<Text> WithoutSuffix(Text s, Text affix, const NumberSymbols& symbols) {
  for (auto it = affix.rbegin(); it != affix.rend(); ++it) {
    if (IsBlank(*it)) continue;
    s = TrimEnd(s);
    if (s.empty() || !SameAffixCharacter(s.back(), *it, symbols)) return std::nullopt;
    s.remove_suffix(1);
  }
  return TrimEnd(s);
}

// Whether a pair of affixes carries more than blanks and a minus sign: the currency sign.
bool HasCurrencySign(Text prefix, Text suffix, const NumberSymbols& symbols) {
  for (Text affix : {prefix, suffix})
    for (char32_t c : affix)
      if (!IsBlank(c) && !IsMinus(c, symbols)) return true;
  return false;
}

// money := affix-prefix number affix-suffix, for the negative and then the positive affixes.
// nullopt where the text does not carry the currency sign as the format puts it.
std::optional<std::optional<DecimalDigits>> ReadMoney(Text s, const Locale& locale) {
  const MoneyAffixes& affixes = locale.money_affixes();
  const NumberSymbols& symbols = locale.money_symbols();
  struct Form {
    const std::u32string& prefix;
    const std::u32string& suffix;
    bool negative;
  };
  for (const Form& form : {Form{affixes.negative_prefix, affixes.negative_suffix, true},
                           Form{affixes.positive_prefix, affixes.positive_suffix, false}}) {
    if (!HasCurrencySign(form.prefix, form.suffix, symbols)) continue;
    const auto after_prefix = WithoutPrefix(s, form.prefix, symbols);
    if (!after_prefix) continue;
    const auto number = WithoutSuffix(*after_prefix, form.suffix, symbols);
    if (!number) continue;
    auto result = ReadUnsigned(*number, symbols);
    if (result) result->negative = form.negative;
    return result;
  }
  return std::nullopt;
}

WritingHint HintFor(const NumberSymbols& symbols) {
  return {EncodeUtf8(symbols.decimal_separator),
          symbols.primary_group > 0 ? EncodeUtf8(symbols.group_separator) : std::string()};
}

enum class Form { kPlain, kPlainOrMoney };

DecimalDigits Read(std::string_view text, const Locale& locale, Entry entry, Form form) {
  const NumberSymbols& symbols = locale.number_symbols();
  const auto fail = [&](ErrorCode code) -> DecimalDigits {
    ThrowError(code, entry, text, HintFor(symbols));
  };
  const auto code_points = DecodeUtf8(text);
  if (!code_points) return fail(ErrorCode::kNotANumber);
  const Text trimmed = TrimEnd(TrimStart(*code_points));
  if (trimmed.empty()) return fail(ErrorCode::kEmpty);

  if (form == Form::kPlainOrMoney) {
    if (auto money = ReadMoney(trimmed, locale)) {
      if (!*money) return fail(ErrorCode::kNotANumber);
      return std::move(**money);
    }
  }
  auto number = ReadSigned(trimmed, symbols);
  if (!number) return fail(ErrorCode::kNotANumber);
  return std::move(*number);
}

}  // namespace

DecimalDigits ReadPlainNumber(std::string_view text, const Locale& locale, Entry entry) {
  return Read(text, locale, entry, Form::kPlain);
}

DecimalDigits ReadAmount(std::string_view text, const Locale& locale, Entry entry) {
  return Read(text, locale, entry, Form::kPlainOrMoney);
}

}  // namespace veltrane
