// The number reader against ICU's own parser in strict mode, in the same
// locale. Input: byte 0 picks the locale; the rest is the text.
//
// Checked: where both read the text, the values are the same decimal,
// exactly (the sign of zero aside: ICU may drop it), unless the text holds
// "." or "," where the locale's separators are both the Arabic ones: ICU
// takes "," for the decimal separator there and "." for a group separator
// ("100,000" is 100 to it), the reader the other way round, as ar_EG's C
// library writes them and as the digits' grouping allows. Where only one reads it,
// the text shows one of the differences the README's table documents, and
// no other:
//
//   read by the reader alone
//   - blanks or bidirectional marks around the number or after its sign;
//   - a plain space for a no-break group separator, "'" for U+2019;
//   - a leading "+", which ICU's strict mode never reads, or "-" where the
//     locale writes another minus sign;
//   - full-width digits, signs, full stop or comma;
//   - digits of the locale's native numbering system beside its default ones,
//     or ASCII digits beside a locale's own;
//   - a decimal separator with no digit before or after it (".5", "5.");
//   - "." or "," (or their full-width forms) where the locale's separators
//     are both the Arabic ones (U+066B, U+066C), which the reader takes for them.
//   read by ICU alone
//   - an exponent, infinity or not-a-number (letters, or U+221E);
//   - grouping the reader refuses: a first group that starts with 0
//     ("0,065"), groups of sizes the locale does not write, or punctuation
//     or a space ICU takes as equivalent to a separator ("," in ps_AF, "'"
//     in es_ES); recognised by a group separator, or punctuation or a space
//     that is neither the decimal separator nor a sign;
//   - a sign ICU takes as equivalent to the locale's (U+2212 in en_US): a
//     dash or a mathematical symbol other than "-", "+" and the locale's;
//   - digits of a numbering system that is neither the locale's nor ASCII;
//   - bidirectional controls (embeddings, overrides, isolates), which ICU
//     skips anywhere;
//   A text of the locale's own digits, with its decimal separator between
//   two of them and its own minus sign before, shows none of these: there
//   the two must agree on whether it reads at all. And a text written
//   exactly as the locale writes numbers (its minus, digits in groups of its
//   sizes, its separators; checked here on its own) that ICU reads, the
//   reader must read too.
//   Each kind is recognised from the characters of the text; a difference
//   that shows none of them is a finding.
#include <unicode/decimfmt.h>
#include <unicode/fmtable.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/internal/number_reader.h"
#include "calc/utf8.h"

namespace {

using veltrane::CalculationError;
using veltrane::DecimalDigits;

constexpr const char* kLocaleNames[] = {
    "en_US", "de_DE", "fr_FR", "en_IN", "ar_EG", "de_CH", "ja_JP", "sv_SE",  // the other fuzzers' locales
    "es_ES", "pl_PL", "bn_BD", "hi_IN", "th_TH", "ps_AF", "ur_IN", "fr_CH", "de_AT"};
constexpr std::size_t kLocaleCount = std::size(kLocaleNames);

struct Reader {
  const char* name;
  veltrane::Locale locale;
  std::unique_ptr<icu::DecimalFormat> icu;
};

const Reader& PickReader(std::uint8_t byte) {
  static const std::array<std::unique_ptr<Reader>, kLocaleCount> readers = [] {
    std::array<std::unique_ptr<Reader>, kLocaleCount> made;
    for (std::size_t i = 0; i < kLocaleCount; ++i) {
      UErrorCode status = U_ZERO_ERROR;
      std::unique_ptr<icu::NumberFormat> format(
          icu::NumberFormat::createInstance(icu::Locale(kLocaleNames[i]), UNUM_DECIMAL, status));
      auto* decimal = dynamic_cast<icu::DecimalFormat*>(format.get());
      if (U_FAILURE(status) || decimal == nullptr) std::abort();
      format.release();
      decimal->setLenient(false);
      made[i] = std::make_unique<Reader>(Reader{kLocaleNames[i], veltrane::Locale::FromName(kLocaleNames[i]),
                                                std::unique_ptr<icu::DecimalFormat>(decimal)});
    }
    return made;
  }();
  return *readers[byte % kLocaleCount];
}

// A decimal as sign, significant digits and the power of ten of the last:
// "-12.50" and "-1.25E+1" are both {true, "125", -1}; zero is {_, "", 0}.
struct Exact {
  bool negative = false;
  std::string digits;
  std::int64_t exponent = 0;
  bool operator==(const Exact& other) const {
    return digits == other.digits && exponent == other.exponent &&
           (digits.empty() || negative == other.negative);
  }
};

Exact Normalised(bool negative, std::string digits, std::int64_t exponent) {
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return {negative, "", 0};
  digits.erase(0, first);
  while (digits.back() == '0') digits.pop_back(), ++exponent;
  return {negative, digits, exponent};
}

Exact FromReader(const DecimalDigits& read) {
  return Normalised(read.negative, read.integer + read.fraction,
                    -static_cast<std::int64_t>(read.fraction.size()));
}

// ICU's decimal text: [-]digits[.digits][E[+-]digits]; nullopt for anything else.
std::optional<Exact> FromIcu(std::string_view text) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') negative = true, text.remove_prefix(1);
  std::string digits;
  std::int64_t exponent = 0;
  std::size_t pos = 0;
  bool point = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c >= '0' && c <= '9') {
      digits += c;
      if (point) --exponent;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (pos < text.size()) {
    if (text[pos] != 'E' && text[pos] != 'e') return std::nullopt;
    ++pos;
    bool minus = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) minus = text[pos++] == '-';
    // Held to 10^12 at most: ICU reads "1E-1555555000" from an exponent, which
    // the reader never takes, so the two never have to agree there.
    std::int64_t power = 0;
    if (pos == text.size()) return std::nullopt;
    for (; pos < text.size(); ++pos) {
      if (text[pos] < '0' || text[pos] > '9') return std::nullopt;
      if (power < 1'000'000'000'000) power = power * 10 + (text[pos] - '0');
    }
    exponent += minus ? -power : power;
  }
  if (digits.empty()) return std::nullopt;
  return Normalised(negative, digits, exponent);
}

struct IcuResult {
  bool read = false;
  bool not_finite = false;
  Exact value;
};

IcuResult ReadWithIcu(const std::u32string& text, const Reader& reader) {
  icu::UnicodeString unicode;
  for (char32_t c : text) unicode.append(static_cast<UChar32>(c));
  icu::Formattable result;
  icu::ParsePosition position(0);
  reader.icu->parse(unicode, result, position);
  IcuResult outcome;
  if (position.getIndex() != unicode.length() || position.getErrorIndex() >= 0) return outcome;
  UErrorCode status = U_ZERO_ERROR;
  if (result.getType() == icu::Formattable::kDouble) {
    const double value = result.getDouble();
    if (value != value || value - value != 0) {
      outcome.read = true, outcome.not_finite = true;
      return outcome;
    }
  }
  const icu::StringPiece decimal = result.getDecimalNumber(status);
  if (U_FAILURE(status)) return outcome;
  const auto exact = FromIcu(std::string_view(decimal.data(), static_cast<std::size_t>(decimal.size())));
  if (!exact) {
    std::fprintf(stderr, "ICU gave a decimal this target does not read: %.*s\n",
                 static_cast<int>(decimal.size()), decimal.data());
    std::abort();
  }
  outcome.read = true;
  outcome.value = *exact;
  return outcome;
}

bool IsDigitOf(char32_t c, const std::array<char32_t, 10>& digits) {
  for (char32_t d : digits)
    if (c == d) return true;
  return false;
}

bool IsSpaceLike(char32_t c) { return c == U' ' || c == 0xA0 || c == 0x2007 || c == 0x202F; }

// The characters by which a difference is recognised.
struct Traits {
  bool blank = false;                // a blank or a bidi mark before or after the digits
  bool stand_in_separator = false;   // a space for a no-break separator, "'" for U+2019
  bool plus_or_ascii_minus = false;  // a leading "+" (ICU's strict mode reads none), or "-"
                                     // where the locale writes another
  bool full_width = false;
  bool mixed_digits = false;         // ASCII or native digits beside the locale's own
  bool bare_separator = false;       // a decimal separator next to no digit
  bool ascii_for_arabic = false;     // "." or "," (or full-width) for the Arabic separators
  bool exponent_or_special = false;  // a letter (E, NaN), ∞
  bool other_sign = false;           // a dash or minus that is neither "-" nor the locale's
  bool foreign_digits = false;       // decimal digits of another system
  bool bidi_control = false;
  bool grouping = false;  // the group separator, or punctuation or a space
                          // that is not the decimal separator nor a sign
};

Traits TraitsOf(const std::u32string& text, const veltrane::NumberSymbols& symbols) {
  Traits traits;
  const auto is = [](char32_t c, const std::u32string& symbol) {
    return symbol.size() == 1 && symbol[0] == c;
  };
  const auto blank = [](char32_t c) {
    return IsSpaceLike(c) || c == U'\t' || c == 0x200E || c == 0x200F || c == 0x061C;
  };
  const auto any_sign = [&](char32_t c) {
    return c == U'-' || c == U'+' || is(c, symbols.minus_sign) || is(c, symbols.plus_sign);
  };
  // Blanks and signs count only before the digits, and blanks after them.
  std::size_t lead_end = 0;
  while (lead_end < text.size() && (blank(text[lead_end]) || any_sign(text[lead_end]))) ++lead_end;
  std::size_t trail_start = text.size();
  while (trail_start > lead_end && blank(text[trail_start - 1])) --trail_start;
  const bool spaced_group = symbols.group_separator.size() == 1 && IsSpaceLike(symbols.group_separator[0]);
  const bool arabic_separators =
      symbols.decimal_separator == U"\u066B" && symbols.group_separator == U"\u066C";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    const auto u = static_cast<UChar32>(c);
    const bool ascii_digit = c >= U'0' && c <= U'9';
    const bool own = IsDigitOf(c, symbols.digits);
    const bool native = IsDigitOf(c, symbols.native_digits);
    const bool sign = any_sign(c);
    const bool outside = i < lead_end || i >= trail_start;
    if (outside && blank(c)) traits.blank = true;
    if ((spaced_group && IsSpaceLike(c) && !is(c, symbols.group_separator)) ||
        (c == U'\'' && is(U'\u2019', symbols.group_separator)))
      traits.stand_in_separator = true;
    if (i < lead_end && (c == U'+' || (c == U'-' && !is(c, symbols.minus_sign))))
      traits.plus_or_ascii_minus = true;
    if (c >= 0xFF01 && c <= 0xFF5E) traits.full_width = true;
    if (arabic_separators && (c == U'.' || c == U',' || c == 0xFF0E || c == 0xFF0C))
      traits.ascii_for_arabic = true;
    if ((ascii_digit && !own) || (native && !own)) traits.mixed_digits = true;
    if (!ascii_digit && !own && !native && u_charType(u) == U_DECIMAL_DIGIT_NUMBER)
      traits.foreign_digits = true;
    if (u_hasBinaryProperty(u, UCHAR_BIDI_CONTROL)) traits.bidi_control = true;
    if (u_isalpha(u) || c == 0x221E) traits.exponent_or_special = true;
    if (!sign && (u_charType(u) == U_DASH_PUNCTUATION || u_charType(u) == U_MATH_SYMBOL))
      traits.other_sign = true;
    if (is(c, symbols.group_separator) ||
        (!sign && !is(c, symbols.decimal_separator) && (u_ispunct(u) || u_isUWhiteSpace(u))))
      traits.grouping = true;
    if (is(c, symbols.decimal_separator)) {
      const bool digit_before = i > 0 && u_isdigit(static_cast<UChar32>(text[i - 1])) != 0;
      const bool digit_after = i + 1 < text.size() && u_isdigit(static_cast<UChar32>(text[i + 1])) != 0;
      if (!digit_before || !digit_after) traits.bare_separator = true;
    }
  }
  return traits;
}

bool AllowedReaderAlone(const Traits& t) {
  return t.blank || t.stand_in_separator || t.plus_or_ascii_minus || t.full_width || t.mixed_digits ||
         t.bare_separator || t.ascii_for_arabic;
}

// Whether the text is a number exactly as the locale writes it, checked here
// on its own terms: [minus] digits in groups of the locale's sizes, the first
// not starting with 0, [decimal separator digits], the locale's symbols only.
// ICU reading such a text is no excuse for the reader refusing it.
bool WrittenAsTheLocaleDoes(std::u32string_view text, const veltrane::NumberSymbols& symbols) {
  const auto digit = [&](char32_t c) {
    return (c >= U'0' && c <= U'9') || IsDigitOf(c, symbols.digits) || IsDigitOf(c, symbols.native_digits);
  };
  const auto starts = [&](std::u32string_view symbol) { return !symbol.empty() && text.starts_with(symbol); };
  if (starts(symbols.minus_sign)) text.remove_prefix(symbols.minus_sign.size());
  else if (starts(U"-")) text.remove_prefix(1);
  std::vector<std::size_t> groups{0};
  bool leading_zero = false;
  while (!text.empty()) {
    if (digit(text.front())) {
      if (groups.size() == 1 && groups[0] == 0)
        leading_zero = text.front() == U'0' || text.front() == symbols.digits[0] ||
                       text.front() == symbols.native_digits[0];
      ++groups.back();
      text.remove_prefix(1);
    } else if (symbols.primary_group > 0 && starts(symbols.group_separator)) {
      groups.push_back(0);
      text.remove_prefix(symbols.group_separator.size());
    } else {
      break;
    }
  }
  if (groups[0] == 0) return false;
  if (groups.size() > 1) {
    const auto primary = static_cast<std::size_t>(symbols.primary_group);
    const auto secondary = static_cast<std::size_t>(symbols.secondary_group);
    if (leading_zero || groups[0] > secondary || groups.back() != primary) return false;
    for (std::size_t i = 1; i + 1 < groups.size(); ++i)
      if (groups[i] != secondary) return false;
  }
  if (starts(symbols.decimal_separator)) {
    text.remove_prefix(symbols.decimal_separator.size());
    if (text.empty()) return false;
    while (!text.empty() && digit(text.front())) text.remove_prefix(1);
  }
  return text.empty();
}

bool AllowedIcuAlone(const Traits& t, const std::u32string& text, const veltrane::NumberSymbols& symbols) {
  if (WrittenAsTheLocaleDoes(text, symbols)) return false;
  return t.exponent_or_special || t.grouping || t.other_sign || t.foreign_digits || t.bidi_control;
}

[[noreturn]] void Finding(const char* what, const Reader& reader, std::string_view text,
                          const std::string& detail) {
  std::fprintf(stderr, "%s in %s: \"%.*s\" %s\n", what, reader.name, static_cast<int>(text.size()),
               text.data(), detail.c_str());
  std::abort();
}

std::string Shown(const Exact& value) {
  return std::string(value.negative ? "-" : "") + (value.digits.empty() ? "0" : value.digits) + "e" +
         std::to_string(value.exponent);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 300) return 0;
  const Reader& reader = PickReader(data[0]);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto decoded = veltrane::DecodeUtf8(text);
  if (!decoded) return 0;  // ICU reads UTF-16: ill-formed UTF-8 has no counterpart to compare

  std::optional<Exact> ours;
  try {
    ours = FromReader(veltrane::ReadPlainNumber(text, reader.locale, veltrane::Entry::kAnnualRate));
  } catch (const CalculationError&) {
  }
  const IcuResult icu = ReadWithIcu(*decoded, reader);
  const veltrane::NumberSymbols& symbols = reader.locale.number_symbols();

  if (ours && icu.read) {
    if (icu.not_finite) Finding("ICU read as not finite what the reader read", reader, text, Shown(*ours));
    if (!(*ours == icu.value) && !TraitsOf(*decoded, symbols).ascii_for_arabic)
      Finding("different values", reader, text, "reader " + Shown(*ours) + ", ICU " + Shown(icu.value));
  } else if (ours) {
    if (!AllowedReaderAlone(TraitsOf(*decoded, symbols)))
      Finding("read by the reader alone", reader, text, Shown(*ours));
  } else if (icu.read) {
    if (!AllowedIcuAlone(TraitsOf(*decoded, symbols), *decoded, symbols))
      Finding("read by ICU alone", reader, text, icu.not_finite ? "not finite" : Shown(icu.value));
  }
  return 0;
}
