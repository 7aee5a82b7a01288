#include "calc/locale.h"

#include "calc/icu_bridge.h"
#include "calc/utf8.h"

namespace veltrane {

struct MoneyConventions {
  explicit MoneyConventions(const std::string& icu_id);

  NumberSymbols symbols;
  MoneyFormatter formatter;
  MoneyAffixes affixes;
};

namespace {

bool IsDigitOf(char32_t c, const NumberSymbols& symbols) {
  if (c >= U'0' && c <= U'9') return true;
  for (char32_t digit : symbols.digits)
    if (c == digit) return true;
  return false;
}

// Splits money text around its digits: "-$1.00" gives prefix "-$", suffix "".
void SplitAroundDigits(const std::u32string& text, const NumberSymbols& symbols,
                       std::u32string& prefix, std::u32string& suffix) {
  std::size_t first = 0;
  while (first < text.size() && !IsDigitOf(text[first], symbols)) ++first;
  std::size_t end = text.size();
  while (end > first && !IsDigitOf(text[end - 1], symbols)) --end;
  const auto without_marks = [](std::u32string_view part) {
    std::u32string kept;
    for (char32_t c : part)
      if (!IsBidiMark(c)) kept += c;
    return kept;
  };
  prefix = without_marks(std::u32string_view(text).substr(0, first));
  suffix = without_marks(std::u32string_view(text).substr(end));
}

}  // namespace

MoneyConventions::MoneyConventions(const std::string& icu_id)
    : symbols(LoadNumberSymbols(icu_id, SymbolUse::kMoney)), formatter(icu_id) {
  // The affixes come from the formatter itself, so that text it writes reads back.
  const auto positive = DecodeUtf8(formatter.Format("1")).value_or(U"");
  const auto negative = DecodeUtf8(formatter.Format("-1")).value_or(U"");
  SplitAroundDigits(positive, symbols, affixes.positive_prefix, affixes.positive_suffix);
  SplitAroundDigits(negative, symbols, affixes.negative_prefix, affixes.negative_suffix);
}

Locale Locale::FromName(std::string_view name) { return FromNames(name, name); }

Locale Locale::FromNames(std::string_view numeric_name, std::string_view monetary_name) {
  Locale locale;
  locale.numeric_id_ = IcuLocaleId(numeric_name);
  locale.monetary_id_ = IcuLocaleId(monetary_name);
  locale.numbers_ = std::make_shared<const NumberSymbols>(
      LoadNumberSymbols(locale.numeric_id_, SymbolUse::kNumber));
  locale.money_ = std::make_shared<const MoneyConventions>(locale.monetary_id_);
  return locale;
}

const NumberSymbols& Locale::money_symbols() const { return money_->symbols; }
const MoneyAffixes& Locale::money_affixes() const { return money_->affixes; }
const MoneyFormatter& Locale::money_formatter() const { return money_->formatter; }

}  // namespace veltrane
