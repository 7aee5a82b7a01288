#include "calc/spreadsheet_format.h"

#include <algorithm>

#include "calc/date.h"
#include "calc/internal/icu_bridge.h"
#include "calc/utf8.h"

namespace veltrane {
namespace {

// Text a format code shows as it is, between double quotes; a double quote
// inside is written twice, as format codes escape it.
std::string Literal(std::u32string_view text) {
  if (text.empty()) return {};
  std::u32string quoted = U"\"";
  for (char32_t c : text) {
    quoted += c;
    if (c == U'"') quoted += U'"';
  }
  quoted += U'"';
  return EncodeUtf8(quoted);
}

}  // namespace

std::string SpreadsheetMoneyFormat(const Locale& locale) {
  const Affixes& affixes = locale.money_affixes();
  std::string digits = "#,##0";
  const int decimals = locale.currency_digits();
  if (decimals > 0) {
    digits += '.';
    digits.append(static_cast<std::size_t>(decimals), '0');
  }
  return Literal(affixes.positive_prefix) + digits + Literal(affixes.positive_suffix) + ";" +
         Literal(affixes.negative_prefix) + digits + Literal(affixes.negative_suffix);
}

std::string SpreadsheetDateFormat(const Locale& locale) {
  const std::u32string pattern = DecodeUtf8Lenient(locale.date_formatter().pattern());
  std::u32string format, literal;
  const auto end_literal = [&] {
    format += DecodeUtf8Lenient(Literal(literal));
    literal.clear();
  };
  bool quoted = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char32_t c = pattern[i];
    if (c == U'\'') {
      if (i + 1 < pattern.size() && pattern[i + 1] == U'\'') {
        literal += c;
        ++i;
      } else {
        quoted = !quoted;
      }
      continue;
    }
    if (quoted || (c != U'y' && c != U'M' && c != U'd')) {
      literal += c;
      continue;
    }
    end_literal();
    std::size_t count = 1;
    while (i + 1 < pattern.size() && pattern[i + 1] == c) ++i, ++count;
    // The letters of format codes: the year in full, the month and the day
    // with the leading zero the pattern gives them.
    if (c == U'y') format += U"yyyy";
    else format += std::u32string(std::min<std::size_t>(count, 2), c == U'M' ? U'm' : U'd');
  }
  end_literal();
  return EncodeUtf8(format);
}

std::string WidestDateText(const Locale& locale) { return ShortDateText({2027, 12, 28}, locale); }

}  // namespace veltrane
