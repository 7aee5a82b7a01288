#include "calc/locale.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "calc/internal/icu_bridge.h"
#include "calc/utf8.h"

namespace veltrane {

struct MoneyConventions {
  explicit MoneyConventions(const std::string& icu_id);

  NumberSymbols symbols;
  MoneyFormatter formatter;
  Affixes affixes;
};

namespace {

bool IsDigitOf(char32_t c, const NumberSymbols& symbols) {
  if (c >= U'0' && c <= U'9') return true;
  for (char32_t digit : symbols.digits)
    if (c == digit) return true;
  return false;
}

// Splits money text around its digits: "-$1.00" gives prefix "-$", suffix "".
void SplitAroundDigits(const std::u32string& text, const NumberSymbols& symbols, std::u32string& prefix,
                       std::u32string& suffix) {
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

// A value made by whichever thread first needs it; after that, one atomic
// load. Where making it throws, the next use tries again.
template <typename T>
class MadeOnFirstUse {
 public:
  // `make` returns a std::unique_ptr<T>.
  template <typename Make>
  const T& Get(const Make& make) {
    if (const T* made = made_.load(std::memory_order_acquire)) return *made;
    std::call_once(once_, [&] {
      value_ = make();
      made_.store(value_.get(), std::memory_order_release);
    });
    return *value_;
  }

 private:
  std::once_flag once_;
  std::unique_ptr<const T> value_;
  std::atomic<const T*> made_{nullptr};
};

// The ICU ids of the names a Locale was made from.
struct LocaleIds {
  std::string numeric;
  std::string monetary;
};

// What a Locale and its copies share: the names, and the ids and conventions
// once read. Even the ids ask ICU for its data (IcuLocaleId), which touches a
// megabyte of its pages, so they too wait for their first use.
struct Locale::Conventions {
  std::string numeric_name;
  std::string monetary_name;
  MadeOnFirstUse<LocaleIds> ids;
  MadeOnFirstUse<NumberSymbols> numbers;
  MadeOnFirstUse<MoneyConventions> money;
  MadeOnFirstUse<LocaleCurrency> currency;
  MadeOnFirstUse<NumberFormatter> number_formats;
  MadeOnFirstUse<Affixes> percent;
  MadeOnFirstUse<DateFormatter> date_formats;

  const LocaleIds& Ids() {
    return ids.Get([this] {
      return std::make_unique<const LocaleIds>(
          LocaleIds{IcuLocaleId(numeric_name), IcuLocaleId(monetary_name)});
    });
  }
  const MoneyConventions& Money() {
    return money.Get([this] { return std::make_unique<const MoneyConventions>(Ids().monetary); });
  }
  // Apart from the formatter, which a CSV or a schedule's reading never needs.
  const LocaleCurrency& Currency() {
    return currency.Get(
        [this] { return std::make_unique<const LocaleCurrency>(LoadCurrency(Ids().monetary)); });
  }
};

Locale::Locale(std::shared_ptr<Conventions> conventions) : conventions_(std::move(conventions)) {}

Locale Locale::FromName(std::string_view name) { return FromNames(name, name); }

Locale Locale::FromNames(std::string_view numeric_name, std::string_view monetary_name) {
  auto conventions = std::make_shared<Conventions>();
  conventions->numeric_name = numeric_name;
  conventions->monetary_name = monetary_name;
  return Locale(std::move(conventions));
}

Locale Locale::WithCatalogue(Catalogue catalogue) const {
  Locale with = *this;
  with.catalogue_ = std::move(catalogue);
  return with;
}

const std::string& Locale::numeric_id() const { return conventions_->Ids().numeric; }
const std::string& Locale::monetary_id() const { return conventions_->Ids().monetary; }

const NumberSymbols& Locale::number_symbols() const {
  Conventions& shared = *conventions_;
  return shared.numbers.Get([&shared] {
    return std::make_unique<const NumberSymbols>(LoadNumberSymbols(shared.Ids().numeric, SymbolUse::kNumber));
  });
}

const NumberSymbols& Locale::money_symbols() const { return conventions_->Money().symbols; }
const Affixes& Locale::money_affixes() const { return conventions_->Money().affixes; }
const MoneyFormatter& Locale::money_formatter() const { return conventions_->Money().formatter; }
const std::string& Locale::currency_code() const { return conventions_->Currency().code; }
int Locale::currency_digits() const { return conventions_->Currency().digits; }
const std::u32string& Locale::currency_symbol() const { return conventions_->Currency().symbol; }

void Locale::Prepare() const {
  number_symbols();
  // Reading the money conventions formats twice; ICU's formatter compiles
  // itself on its third use, so one more amount leaves nothing to build.
  money_formatter().Format("599.5505");
  // The window shows how the rate was read, as a percentage, after each
  // computation: the percentage's affixes format twice, and one more makes
  // the third use, after which ICU's formatter is compiled too.
  percent_affixes();
  number_formatter().FormatPercent(0.06);
  // The schedule's window writes dates (its plan's first payment, a date a
  // row): ICU's date format is the costliest part of opening it, made here
  // while the user types instead.
  date_formatter().Format(2027, 1, 1);
}

const NumberFormatter& Locale::number_formatter() const {
  Conventions& shared = *conventions_;
  return shared.number_formats.Get(
      [&shared] { return std::make_unique<const NumberFormatter>(shared.Ids().numeric); });
}

const Affixes& Locale::percent_affixes() const {
  return conventions_->percent.Get([this] {
    // From the formatter itself, as the money affixes are, so that a
    // percentage the program writes reads back.
    const NumberFormatter& formatter = number_formatter();
    const auto positive = DecodeUtf8(formatter.FormatPercent(0.01)).value_or(U"");
    const auto negative = DecodeUtf8(formatter.FormatPercent(-0.01)).value_or(U"");
    auto affixes = std::make_unique<Affixes>();
    SplitAroundDigits(positive, number_symbols(), affixes->positive_prefix, affixes->positive_suffix);
    SplitAroundDigits(negative, number_symbols(), affixes->negative_prefix, affixes->negative_suffix);
    return affixes;
  });
}

const DateFormatter& Locale::date_formatter() const {
  Conventions& shared = *conventions_;
  return shared.date_formats.Get(
      [&shared] { return std::make_unique<const DateFormatter>(shared.Ids().numeric); });
}

}  // namespace veltrane
