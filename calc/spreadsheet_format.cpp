#include "calc/spreadsheet_format.h"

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

}  // namespace veltrane
