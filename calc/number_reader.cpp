#include "calc/internal/number_reader.h"

#include <array>
#include <optional>
#include <span>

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

bool StartsWith(Text s, Text prefix) { return !prefix.empty() && s.substr(0, prefix.size()) == prefix; }

// 0 to 9, or -1 for a character that is not a digit.
int DigitValue(char32_t c, const NumberSymbols& symbols) {
  if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
  if (c < 0x80) return -1;  // a locale's own digits are ASCII's or none in ASCII
  for (int value = 0; value < 10; ++value)
    if (c == symbols.digits[value] || c == symbols.native_digits[value]) return value;
  return -1;
}

// Whether "." and "," read as the separators too: where the locale writes
// both in their Arabic forms (U+066B, U+066C), which few keyboards type and
// ar_EG's own C library does not write, and where neither ASCII character
// means anything else.
bool ReadsAsciiSeparators(const NumberSymbols& symbols) {
  return symbols.decimal_separator == U"\u066B" && symbols.group_separator == U"\u066C";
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
    if (s[0] == U',' && ReadsAsciiSeparators(symbols)) return 1;
  }
  return 0;
}

// The length of the decimal separator at the start of s, or 0.
std::size_t DecimalSeparatorLength(Text s, const NumberSymbols& symbols) {
  if (StartsWith(s, symbols.decimal_separator)) return symbols.decimal_separator.size();
  if (!s.empty() && s[0] == U'.' && ReadsAsciiSeparators(symbols)) return 1;
  return 0;
}

// Where and why a text stopped reading: `index` counts characters from the
// start of the whole text.
struct Stop {
  StopReason reason;
  std::size_t index;
};

// The sizes of the digit groups met so far, without storing them: the first,
// the one being read, and the separator before the first group of a wrong
// size. Well formed as the locale writes them: en_US {1, 234, 567}, en_IN
// {12, 34, 567}; never a first group that starts with 0 ("0,065" is a decimal
// typed with the other separator).
class GroupSizes {
 public:
  explicit GroupSizes(const NumberSymbols& symbols)
      : primary_(static_cast<std::size_t>(symbols.primary_group)),
        secondary_(static_cast<std::size_t>(symbols.secondary_group)) {}

  void AddDigit(int value) {
    if (groups_ == 1 && current_ == 0) leading_zero_ = value == 0;
    ++current_;
  }
  // False where a separator follows a separator or starts the number.
  // `index` is where the separator stands.
  bool AddSeparator(std::size_t index) {
    if (current_ == 0) return false;
    if (groups_ == 1) {
      first_ = current_;
      first_separator_ = index;
    } else if (current_ != secondary_ && !wrong_group_) {
      wrong_group_ = last_separator_;
    }
    last_separator_ = index;
    ++groups_;
    current_ = 0;
    return true;
  }
  // Where the grouping goes wrong: the separator after a first group that is
  // too long or starts with 0, or the one before a group of the wrong size.
  std::optional<Stop> Fault() const {
    if (groups_ == 1) return std::nullopt;  // written without grouping
    if (leading_zero_) return Stop{StopReason::kZeroBeforeGroup, first_separator_};
    if (first_ > secondary_) return Stop{StopReason::kGrouping, first_separator_};
    if (wrong_group_) return Stop{StopReason::kGrouping, *wrong_group_};
    if (current_ != primary_) return Stop{StopReason::kGrouping, last_separator_};
    return std::nullopt;
  }

 private:
  std::size_t primary_;
  std::size_t secondary_;
  std::size_t groups_ = 1;
  std::size_t first_ = 0;
  std::size_t current_ = 0;
  bool leading_zero_ = false;
  std::size_t first_separator_ = 0;
  std::size_t last_separator_ = 0;
  std::optional<std::size_t> wrong_group_;
};

// A reading of part of a text, which knows where that part starts in the whole.
struct Reading {
  const char32_t* start;  // the whole text's first character
  std::size_t IndexOf(Text s, std::size_t pos = 0) const {
    return static_cast<std::size_t>(s.data() - start) + pos;
  }
};

// number := integer [decimal-separator digit*] | decimal-separator digit+, and nothing after.
std::optional<DecimalDigits> ReadUnsigned(Text s, const NumberSymbols& symbols, const Reading& reading,
                                          Stop& stop) {
  DecimalDigits result;
  GroupSizes groups(symbols);
  std::size_t pos = 0;
  while (pos < s.size()) {
    if (const int digit = DigitValue(s[pos], symbols); digit >= 0) {
      result.integer += static_cast<char>('0' + digit);
      groups.AddDigit(digit);
      ++pos;
    } else if (const std::size_t length = GroupSeparatorLength(s.substr(pos), symbols)) {
      if (!groups.AddSeparator(reading.IndexOf(s, pos))) {
        stop = {StopReason::kCharacter, reading.IndexOf(s, pos)};
        return std::nullopt;
      }
      pos += length;
    } else {
      break;
    }
  }
  if (const auto fault = groups.Fault()) {
    stop = *fault;
    return std::nullopt;
  }
  if (const std::size_t length = DecimalSeparatorLength(s.substr(pos), symbols)) {
    pos += length;
    for (; pos < s.size(); ++pos) {
      const int digit = DigitValue(s[pos], symbols);
      if (digit < 0) break;
      result.fraction += static_cast<char>('0' + digit);
    }
  }
  if (pos != s.size()) {
    // Blanks may follow a number, so after them the first other character is
    // what stops it ("30 years" at "y"); a blank before more digits splits the
    // number and is itself at fault.
    std::size_t after_blanks = pos;
    while (after_blanks + 1 < s.size() && IsBlank(s[after_blanks])) ++after_blanks;
    if (DigitValue(s[after_blanks], symbols) < 0) pos = after_blanks;
    stop = {StopReason::kCharacter, reading.IndexOf(s, pos)};
    return std::nullopt;
  }
  if (result.integer.empty() && result.fraction.empty()) {
    stop = {StopReason::kNoDigits, reading.IndexOf(s, pos)};
    return std::nullopt;
  }
  return result;
}

bool IsMinus(char32_t c, const NumberSymbols& symbols) {
  return c == U'-' || (symbols.minus_sign.size() == 1 && c == symbols.minus_sign[0]);
}

Text WithoutBidiMarks(Text s) {
  while (!s.empty() && IsBidiMark(s.front())) s.remove_prefix(1);
  return s;
}

// [sign] number; a bidirectional mark may stand between the two, as ICU writes
// negative numbers in some right-to-left locales.
std::optional<DecimalDigits> ReadSigned(Text s, const NumberSymbols& symbols, const Reading& reading,
                                        Stop& stop) {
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
  auto result = ReadUnsigned(WithoutBidiMarks(s), symbols, reading, stop);
  if (result) result->negative = negative;
  return result;
}

// The percent signs ICU writes: "%", and "٪" in Arabic script.
bool IsPercentSign(char32_t c) { return c == U'%' || c == 0x066A; }

// "%" stands for the locale's percent sign, "-" for its minus.
bool SameAffixCharacter(char32_t typed, char32_t expected, const NumberSymbols& symbols) {
  return typed == expected || (IsMinus(typed, symbols) && IsMinus(expected, symbols)) ||
         (typed == U'%' && IsPercentSign(expected));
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
std::optional<std::optional<DecimalDigits>> ReadMoney(Text s, const Locale& locale, const Reading& reading,
                                                      Stop& stop) {
  const Affixes& affixes = locale.money_affixes();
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
    auto result = ReadUnsigned(*number, symbols, reading, stop);
    if (result) result->negative = form.negative;
    return result;
  }
  return std::nullopt;
}

// Whether a pair of affixes carries a percent sign.
bool HasPercentSign(Text prefix, Text suffix) {
  for (Text affix : {prefix, suffix})
    for (char32_t c : affix)
      if (IsPercentSign(c)) return true;
  return false;
}

// percent := affix-prefix number affix-suffix, for the locale's negative and
// positive affixes, and then with "%" after a signed number. nullopt where the
// text carries no percent sign where a form puts it.
std::optional<std::optional<DecimalDigits>> ReadPercentage(Text s, const Locale& locale,
                                                           const Reading& reading, Stop& stop) {
  const Affixes& affixes = locale.percent_affixes();
  const NumberSymbols& symbols = locale.number_symbols();
  struct Form {
    Text prefix;
    Text suffix;
    bool negative;  // the affixes carry the sign; otherwise the number may
  };
  for (const Form& form :
       {Form{affixes.negative_prefix, affixes.negative_suffix, true},
        Form{affixes.positive_prefix, affixes.positive_suffix, false}, Form{U"", U"%", false}}) {
    if (!HasPercentSign(form.prefix, form.suffix)) continue;
    const auto after_prefix = WithoutPrefix(s, form.prefix, symbols);
    if (!after_prefix) continue;
    const auto number = WithoutSuffix(*after_prefix, form.suffix, symbols);
    if (!number) continue;
    auto result = form.negative ? ReadUnsigned(*number, symbols, reading, stop)
                                : ReadSigned(*number, symbols, reading, stop);
    if (result) {
      result->negative = result->negative || form.negative;
      result->percent_sign = true;
    }
    return result;
  }
  return std::nullopt;
}

// Where a number stops at a percent sign that follows its digits ("6%x",
// "6 % 5"), what is wrong is what comes after the sign.
Stop PastPercentSign(Text s, const Reading& reading, const NumberSymbols& symbols, Stop stop) {
  const std::size_t at = stop.index - reading.IndexOf(s);
  if (stop.reason != StopReason::kCharacter || at >= s.size() || !IsPercentSign(s[at])) return stop;
  std::size_t before = at;
  while (before > 0 && IsBlank(s[before - 1])) --before;
  if (before == 0 ||
      (DigitValue(s[before - 1], symbols) < 0 && DecimalSeparatorLength(s.substr(before - 1), symbols) == 0))
    return stop;
  std::size_t after = at + 1;
  while (after < s.size() && IsBlank(s[after])) ++after;
  if (after < s.size()) stop.index = reading.IndexOf(s, after);
  return stop;
}

// How the locale writes 6 %: "6%", "6 %" in de_DE, "%6" in tr_TR, "٦٪" in ar_EG.
std::string PercentExample(const Locale& locale) {
  const Affixes& affixes = locale.percent_affixes();
  return EncodeUtf8(affixes.positive_prefix + locale.number_symbols().digits[6] + affixes.positive_suffix);
}

WritingHint HintFor(const NumberSymbols& symbols, bool money, Stop stop) {
  WritingHint hint;
  hint.decimal_separator = EncodeUtf8(symbols.decimal_separator);
  if (symbols.primary_group > 0) hint.group_separator = EncodeUtf8(symbols.group_separator);
  hint.ascii_separators_too = ReadsAsciiSeparators(symbols);
  hint.money = money;
  hint.stop = stop.reason;
  hint.stop_index = stop.index;
  return hint;
}

// The ASCII character a one-character symbol is, or 0.
char32_t AsciiSymbol(const std::u32string& symbol) {
  return symbol.size() == 1 && symbol[0] < 0x80 ? symbol[0] : 0;
}

// The ASCII characters that read as the separators, or 0.
char32_t AsciiDecimalSeparator(const NumberSymbols& symbols) {
  return ReadsAsciiSeparators(symbols) ? U'.' : AsciiSymbol(symbols.decimal_separator);
}
char32_t AsciiGroupSeparator(const NumberSymbols& symbols) {
  return ReadsAsciiSeparators(symbols) ? U',' : AsciiSymbol(symbols.group_separator);
}

// The common case read without decoding: ASCII digits, grouped or not, with at
// most one decimal separator, where the separators are ASCII characters.
// False where the text is anything else, or where the locale's other symbols
// could make the full reading differ (separators that are blanks, signs or
// digits, or alike); Read then reads it in full, and says what is wrong.
bool ReadAsciiDigits(std::string_view text, const NumberSymbols& symbols, DecimalDigits& result) {
  const char32_t point = AsciiDecimalSeparator(symbols);
  const char32_t group = symbols.primary_group > 0 ? AsciiGroupSeparator(symbols) : 0;
  const auto plain = [&](char32_t c) {
    return c != U'-' && c != U'+' && !IsBlank(c) && c != U'\'' && DigitValue(c, symbols) < 0;
  };
  if (text.empty() || point == 0 || point == group || !plain(point) || (group != 0 && !plain(group)))
    return false;

  GroupSizes groups(symbols);
  bool grouped = false;
  std::size_t pos = 0;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c >= '0' && c <= '9') {
      groups.AddDigit(c - '0');
    } else if (group != 0 && static_cast<char32_t>(c) == group) {
      if (!groups.AddSeparator(pos)) return false;
      grouped = true;
    } else {
      break;
    }
  }
  if (groups.Fault()) return false;
  result.integer.assign(text.substr(0, pos));
  if (grouped) std::erase(result.integer, static_cast<char>(group));
  if (pos < text.size()) {
    if (static_cast<char32_t>(text[pos]) != point) return false;
    const std::string_view fraction = text.substr(pos + 1);
    for (const char c : fraction)
      if (c < '0' || c > '9') return false;
    result.fraction.assign(fraction);
  }
  return !result.integer.empty() || !result.fraction.empty();
}

// Whether text made only of ASCII digits and the locale's separators cannot
// match a money form: each form with a currency sign holds a character that
// is none of them.
bool DigitsCannotBeMoney(const Locale& locale) {
  const NumberSymbols& numbers = locale.number_symbols();
  const char32_t point = AsciiDecimalSeparator(numbers);
  const char32_t group = AsciiGroupSeparator(numbers);
  const auto foreign = [&](char32_t c, const NumberSymbols& symbols) {
    return !IsBlank(c) && !(c >= U'0' && c <= U'9') && c != point && c != group && !IsMinus(c, symbols);
  };
  // Each money form writes the currency's symbol: one with a foreign
  // character ("$", "€", "kr") settles it without the money formatter, whose
  // first use costs more than the rest of a CSV of 360 payments.
  for (char32_t c : locale.currency_symbol())
    if (foreign(c, numbers)) return true;
  const Affixes& affixes = locale.money_affixes();
  const NumberSymbols& symbols = locale.money_symbols();
  const auto has_foreign = [&](Text prefix, Text suffix) {
    for (Text affix : {prefix, suffix})
      for (char32_t c : affix)
        if (foreign(c, symbols)) return true;
    return false;
  };
  return has_foreign(affixes.positive_prefix, affixes.positive_suffix) &&
         has_foreign(affixes.negative_prefix, affixes.negative_suffix);
}

enum class Form { kPlain, kPlainOrMoney, kPlainOrPercentage };

// Fills `result` (a fresh DecimalDigits) or throws.
void Read(std::string_view text, const Locale& locale, Entry entry, Form form, DecimalDigits& result) {
  const NumberSymbols& symbols = locale.number_symbols();
  const auto fail = [&](ErrorCode code, const NumberSymbols& used, bool money, Stop stop) {
    WritingHint hint = HintFor(used, money, stop);
    if (form == Form::kPlainOrPercentage) hint.percent_example = PercentExample(locale);
    ThrowError(code, entry, text, std::move(hint));
  };
  if (ReadAsciiDigits(text, symbols, result) && (form != Form::kPlainOrMoney || DigitsCannotBeMoney(locale)))
    return;
  result = DecimalDigits();
  // Entries are short: decode on the stack, and only a long paste on the heap.
  std::array<char32_t, 64> on_stack;
  std::u32string on_heap;
  std::span<char32_t> buffer(on_stack);
  if (text.size() > on_stack.size()) {
    on_heap.resize(text.size());
    buffer = std::span<char32_t>(on_heap);
  }
  const auto decoded = DecodeUtf8(text, buffer);
  if (!decoded)
    fail(ErrorCode::kNotANumber, symbols, false, {StopReason::kNotUtf8, Utf8WellFormedLength(text)});
  for (char32_t& c : buffer.first(*decoded)) c = WithoutFullWidth(c);
  const Reading reading{buffer.data()};
  const Text trimmed = TrimEnd(TrimStart(Text(buffer.data(), *decoded)));
  if (trimmed.empty()) fail(ErrorCode::kEmpty, symbols, false, {StopReason::kNone, 0});

  Stop stop{StopReason::kNone, 0};
  if (form == Form::kPlainOrMoney) {
    if (auto money = ReadMoney(trimmed, locale, reading, stop)) {
      if (!*money) fail(ErrorCode::kNotANumber, locale.money_symbols(), true, stop);
      result = std::move(**money);
      return;
    }
  }
  if (form == Form::kPlainOrPercentage) {
    if (auto percentage = ReadPercentage(trimmed, locale, reading, stop)) {
      if (!*percentage) fail(ErrorCode::kNotANumber, symbols, false, stop);
      result = std::move(**percentage);
      return;
    }
  }
  auto number = ReadSigned(trimmed, symbols, reading, stop);
  if (!number) {
    if (form == Form::kPlainOrPercentage) stop = PastPercentSign(trimmed, reading, symbols, stop);
    fail(ErrorCode::kNotANumber, symbols, false, stop);
  }
  result = std::move(*number);
}

}  // namespace

char32_t WithoutFullWidth(char32_t c) {
  if (c >= 0xFF10 && c <= 0xFF19) return U'0' + (c - 0xFF10);
  switch (c) {
    case 0xFF05: return U'%';
    case 0xFF0B: return U'+';
    case 0xFF0C: return U',';
    case 0xFF0D: return U'-';
    case 0xFF0E: return U'.';
    case 0xFF0F: return U'/';
    default: return c;
  }
}

DecimalDigits ReadPlainNumber(std::string_view text, const Locale& locale, Entry entry) {
  DecimalDigits digits;
  Read(text, locale, entry, Form::kPlain, digits);
  return digits;
}

DecimalDigits ReadAmount(std::string_view text, const Locale& locale, Entry entry) {
  DecimalDigits digits;
  Read(text, locale, entry, Form::kPlainOrMoney, digits);
  return digits;
}

DecimalDigits ReadRate(std::string_view text, const Locale& locale, Entry entry) {
  DecimalDigits digits;
  Read(text, locale, entry, Form::kPlainOrPercentage, digits);
  return digits;
}

bool HoldsNothing(std::string_view text) {
  for (const char32_t c : DecodeUtf8Lenient(text))
    if (!IsBlank(WithoutFullWidth(c))) return false;
  return true;
}

}  // namespace veltrane
