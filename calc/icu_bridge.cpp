/*
 * Reads a locale's number, currency and date conventions out of ICU and turns values into
 * localized text, so that callers see standard strings and code points and no ICU types. The free
 * functions at the top settle which locale id to use and load its symbols and currency; the three
 * formatter classes build their ICU objects once, in the constructor, and reuse them for each
 * call. Both the currency loader and the money formatter take their currency from one helper, so
 * they agree on it. ICU reports failure through a status that later calls pass along, and most
 * functions turn a failed one into a kLocaleData error, while the locale lookups answer with a
 * fallback value instead. Date formatting and date reading share one lock flag per formatter.
 */
#include "calc/internal/icu_bridge.h"

#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/numberformatter.h>
#include <unicode/numsys.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/ucurr.h>
#include <unicode/uloc.h>
#include <unicode/ures.h>

#include <array>
#include <atomic>
#include <optional>
#include <string_view>

#include "calc/error.h"

namespace veltrane {
namespace {

// U_FAILURE is false for ICU's warnings, so data inherited from a parent locale or root passes.
// ICU functions do nothing when handed a failed status, which is why one check can stand after
// several calls.
void CheckStatus(UErrorCode status, const std::string& icu_id) {
  if (U_FAILURE(status)) ThrowError(ErrorCode::kLocaleData, Entry::kNone, icu_id);
}

// Drops bidi marks on the way from UTF-16, so a minus sign stored as a left-to-right mark and "-"
// comes out as "-" alone.
std::u32string ToCodePoints(const icu::UnicodeString& text) {
  std::u32string result;
  for (int32_t i = 0; i < text.length();) {
    const UChar32 c = text.char32At(i);
    if (!IsBidiMark(static_cast<char32_t>(c))) result += static_cast<char32_t>(c);
    // A code point beyond U+FFFF takes two UTF-16 units; a step of one would read its second half
    // as another character.
    i += U16_LENGTH(c);
  }
  return result;
}

// The digits of the locale's native numbering system, where it is a decimal
// one: Devanagari for hi_IN, whose default digits are ASCII.
std::optional<std::array<char32_t, 10>> NativeDigits(const icu::Locale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale native = locale;
  native.setKeywordValue("numbers", "native", status);
  const std::unique_ptr<icu::NumberingSystem> system(icu::NumberingSystem::createInstance(native, status));
  // An algorithmic system writes numbers by rules and has no ten digits to list. For the others
  // the description is the digits themselves, from zero up.
  if (U_FAILURE(status) || system == nullptr || system->isAlgorithmic() || system->getRadix() != 10)
    return std::nullopt;
  const icu::UnicodeString description = system->getDescription();
  // Counted in code points, not units: digits beyond U+FFFF make a description of 20 units that is
  // still ten digits.
  if (description.countChar32() != 10) return std::nullopt;
  std::array<char32_t, 10> digits{};
  for (int32_t i = 0, digit = 0; digit < 10; ++digit) {
    digits[static_cast<std::size_t>(digit)] = static_cast<char32_t>(description.char32At(i));
    i = description.moveIndex32(i, 1);
  }
  return digits;
}

}  // namespace

// "en" is expanded to "en_Latn_US" and returns as "en_US"; an id that already names a country
// returns unchanged, as does one for which ICU finds none. Only the country is taken from the
// expansion, so the script it adds does not reach the result.
std::string WithLikelyCountry(const std::string& icu_id) {
  char country[ULOC_COUNTRY_CAPACITY] = {};
  UErrorCode status = U_ZERO_ERROR;
  uloc_getCountry(icu_id.c_str(), country, sizeof country, &status);
  if (U_SUCCESS(status) && country[0] != '\0') return icu_id;

  char likely[ULOC_FULLNAME_CAPACITY] = {};
  status = U_ZERO_ERROR;
  uloc_addLikelySubtags(icu_id.c_str(), likely, sizeof likely, &status);
  if (U_FAILURE(status)) return icu_id;
  status = U_ZERO_ERROR;
  uloc_getCountry(likely, country, sizeof country, &status);
  if (U_FAILURE(status) || country[0] == '\0') return icu_id;
  return icu_id + "_" + country;
}

// Looks at the language part alone: an id with an unknown country still passes where its language
// has a bundle.
bool HasLanguageData(const std::string& icu_id) {
  char language[ULOC_LANG_CAPACITY] = {};
  UErrorCode status = U_ZERO_ERROR;
  uloc_getLanguage(icu_id.c_str(), language, sizeof language, &status);
  if (U_FAILURE(status) || language[0] == '\0') return false;
  // The language's own bundle, opened without falling back to a parent, to
  // root or to ICU's default locale (which follows the environment).
  UResourceBundle* bundle = ures_openDirect(nullptr, language, &status);
  const bool found = U_SUCCESS(status) && bundle != nullptr;
  if (bundle != nullptr) ures_close(bundle);
  return found;
}

// For "en_DE" the language is put aside: "und_DE" expands to "de_Latn_DE", which gives "de_DE".
// The result is empty where the id has no country, or the locale found lacks a currency or
// language data.
std::string MainLocaleOfTerritory(const std::string& icu_id) {
  char country[ULOC_COUNTRY_CAPACITY] = {};
  UErrorCode status = U_ZERO_ERROR;
  uloc_getCountry(icu_id.c_str(), country, sizeof country, &status);
  if (U_FAILURE(status) || country[0] == '\0') return "";
  char likely[ULOC_FULLNAME_CAPACITY] = {};
  // The status is not reset between these calls, so a failure in one carries through to the single
  // test below.
  uloc_addLikelySubtags((std::string("und_") + country).c_str(), likely, sizeof likely, &status);
  char language[ULOC_LANG_CAPACITY] = {};
  char likely_country[ULOC_COUNTRY_CAPACITY] = {};
  uloc_getLanguage(likely, language, sizeof language, &status);
  uloc_getCountry(likely, likely_country, sizeof likely_country, &status);
  // The expansion must keep the country asked for; otherwise the language found would belong to
  // another territory.
  if (U_FAILURE(status) || language[0] == '\0' || std::string_view(likely_country) != country) return "";
  const std::string main = std::string(language) + "_" + country;
  UChar currency[4] = {};
  ucurr_forLocale(main.c_str(), currency, 4, &status);
  if (U_FAILURE(status) || currency[0] == 0 || !HasLanguageData(main)) return "";
  return main;
}

// Separators and signs come from the locale's symbol table, but group sizes exist only in its
// number pattern, hence the second ICU object. Money has separators of its own in ICU, which in
// some locales differ from those of plain numbers.
NumberSymbols LoadNumberSymbols(const std::string& icu_id, SymbolUse use) {
  const icu::Locale locale(icu_id.c_str());
  UErrorCode status = U_ZERO_ERROR;
  const icu::DecimalFormatSymbols symbols(locale, status);
  CheckStatus(status, icu_id);
  const bool money = use == SymbolUse::kMoney;
  std::unique_ptr<icu::NumberFormat> format(
      icu::NumberFormat::createInstance(locale, money ? UNUM_CURRENCY : UNUM_DECIMAL, status));
  CheckStatus(status, icu_id);
  // createInstance promises only a NumberFormat, and the grouping getters belong to DecimalFormat.
  const auto* decimal_format = dynamic_cast<const icu::DecimalFormat*>(format.get());
  if (decimal_format == nullptr) ThrowError(ErrorCode::kLocaleData, Entry::kNone, icu_id);

  using Symbol = icu::DecimalFormatSymbols;
  NumberSymbols result;
  result.decimal_separator = ToCodePoints(
      symbols.getConstSymbol(money ? Symbol::kMonetarySeparatorSymbol : Symbol::kDecimalSeparatorSymbol));
  result.group_separator = ToCodePoints(symbols.getConstSymbol(
      money ? Symbol::kMonetaryGroupingSeparatorSymbol : Symbol::kGroupingSeparatorSymbol));
  result.minus_sign = ToCodePoints(symbols.getConstSymbol(Symbol::kMinusSignSymbol));
  result.plus_sign = ToCodePoints(symbols.getConstSymbol(Symbol::kPlusSignSymbol));
  for (int32_t digit = 0; digit < 10; ++digit)
    result.digits[digit] = static_cast<char32_t>(symbols.getConstDigitSymbol(digit).char32At(0));
  // Without a decimal native system, the native digits repeat the default ones, so the field is
  // filled either way.
  result.native_digits = NativeDigits(locale).value_or(result.digits);
  // The pattern #,##,##0 has primary 3 and secondary 2, giving 12,34,567; a pattern with one size
  // reports no secondary, and the primary is repeated. Where the locale does not group, both keep
  // their initial values.
  if (decimal_format->isGroupingUsed() && decimal_format->getGroupingSize() > 0) {
    result.primary_group = decimal_format->getGroupingSize();
    const int secondary = decimal_format->getSecondaryGroupingSize();
    result.secondary_group = secondary > 0 ? secondary : result.primary_group;
  }
  return result;
}

namespace {

// The locale's currency code in ICU's form, the "no currency" code for a
// locale without a country of its own.
std::array<UChar, 4> CurrencyCodeOf(const std::string& icu_id) {
  // A failed lookup is absorbed here and becomes XXX, so callers get a usable code rather than an
  // error. The fourth unit is the terminating zero.
  UErrorCode status = U_ZERO_ERROR;
  std::array<UChar, 4> code = {};
  ucurr_forLocale(icu_id.c_str(), code.data(), 4, &status);
  if (U_FAILURE(status) || code[0] == 0) code = {u'X', u'X', u'X', 0};  // shown as ¤
  return code;
}

}  // namespace

LocaleCurrency LoadCurrency(const std::string& icu_id) {
  const std::array<UChar, 4> code = CurrencyCodeOf(icu_id);
  LocaleCurrency currency;
  UErrorCode status = U_ZERO_ERROR;
  // The digits the formatter rounds to by default: the currency's standard ones.
  currency.digits = ucurr_getDefaultFractionDigits(code.data(), &status);
  CheckStatus(status, icu_id);
  // Currency codes are ASCII letters, so narrowing each unit to char loses nothing.
  for (int i = 0; i < 3 && code[i] != 0; ++i) currency.code += static_cast<char>(code[i]);
  // The symbol the formatter writes, from the same data.
  int32_t length = 0;
  // The pointer refers to ICU's own storage or to the code passed in and must not be freed. A
  // currency with no symbol in the data yields its code, with a warning that the check lets
  // through.
  const UChar* symbol =
      ucurr_getName(code.data(), icu_id.c_str(), UCURR_SYMBOL_NAME, nullptr, &length, &status);
  CheckStatus(status, icu_id);
  currency.symbol = ToCodePoints(icu::UnicodeString(symbol, length));
  return currency;
}

struct MoneyFormatter::Impl {
  icu::number::LocalizedNumberFormatter formatter;
  std::string icu_id;
};

MoneyFormatter::MoneyFormatter(const std::string& icu_id) : impl_(std::make_unique<Impl>()) {
  impl_->icu_id = icu_id;
  UErrorCode status = U_ZERO_ERROR;
  // The array is a temporary that lives to the end of this statement; CurrencyUnit keeps its own
  // copy of the code.
  const icu::CurrencyUnit currency(CurrencyCodeOf(icu_id).data(), status);
  CheckStatus(status, icu_id);
  // No precision is set, so the currency's standard digits apply. ICU's HALFUP goes away from zero
  // on both sides: with two digits 133.335 shows as 133.34 and -133.335 as -133.34.
  impl_->formatter = icu::number::NumberFormatter::withLocale(icu::Locale(icu_id.c_str()))
                         .unit(currency)
                         .roundingMode(UNUM_ROUND_HALFUP)
                         // No minus sign on an amount that shows as zero: -0.0001 is "$0.00".
                         .sign(UNUM_SIGN_NEGATIVE);
}

// Defined here because unique_ptr can delete Impl only where Impl is a complete type.
MoneyFormatter::~MoneyFormatter() = default;

// Takes the amount as decimal text, so it never passes through a double, which could move a half
// to the wrong side before rounding.
std::string MoneyFormatter::Format(std::string_view plain_decimal) const {
  UErrorCode status = U_ZERO_ERROR;
  // The length goes along explicitly, as a string_view need not end in a zero.
  const icu::number::FormattedNumber formatted = impl_->formatter.formatDecimal(
      icu::StringPiece(plain_decimal.data(), static_cast<int32_t>(plain_decimal.size())), status);
  const icu::UnicodeString text = formatted.toString(status);
  CheckStatus(status, impl_->icu_id);
  std::string result;
  text.toUTF8String(result);
  return result;
}

namespace {

// The status is a reference because callers format within the argument list: whatever order the
// arguments are evaluated in, a formatting failure is seen here, once they are all done.
std::string Utf8Of(const icu::number::FormattedNumber& formatted, UErrorCode& status,
                   const std::string& icu_id) {
  const icu::UnicodeString text = formatted.toString(status);
  CheckStatus(status, icu_id);
  std::string result;
  text.toUTF8String(result);
  return result;
}

icu::number::LocalizedNumberFormatter NumberFormatterFor(const std::string& icu_id) {
  return icu::number::NumberFormatter::withLocale(icu::Locale(icu_id.c_str()));
}

}  // namespace

struct NumberFormatter::Impl {
  icu::number::LocalizedNumberFormatter integer;
  icu::number::LocalizedNumberFormatter percent;
  icu::number::LocalizedNumberFormatter stated_rate;
  std::string icu_id;
};

NumberFormatter::NumberFormatter(const std::string& icu_id) : impl_(std::make_unique<Impl>()) {
  impl_->icu_id = icu_id;
  impl_->integer = NumberFormatterFor(icu_id);
  // unit() on the stored formatter returns a new one, so the integer formatter stays plain. The
  // percent unit only adds the sign; the scale turns 0.0625 into 6.25. Fifteen digits hide binary
  // noise: 0.30000000000000004 shows as 30 %.
  impl_->percent = impl_->integer.unit(icu::NoUnit::percent())
                       .scale(icu::number::Scale::powerOfTen(2))
                       .precision(icu::number::Precision::maxSignificantDigits(15));
  // Halves up, as money rounds and as the stated rates' rules round their
  // last decimal: 6.0005 % is 6.001 %, where ICU's default gives 6.000 %.
  impl_->stated_rate =
      impl_->percent.precision(icu::number::Precision::fixedFraction(3)).roundingMode(UNUM_ROUND_HALFUP);
}

NumberFormatter::~NumberFormatter() = default;

std::string NumberFormatter::FormatPercent(double fraction) const {
  UErrorCode status = U_ZERO_ERROR;
  return Utf8Of(impl_->percent.formatDouble(fraction, status), status, impl_->icu_id);
}

// Always three decimals, so 0.0625 shows as 6.250 % where FormatPercent gives 6.25 %.
std::string NumberFormatter::FormatStatedRate(double fraction) const {
  UErrorCode status = U_ZERO_ERROR;
  return Utf8Of(impl_->stated_rate.formatDouble(fraction, status), status, impl_->icu_id);
}

std::string NumberFormatter::FormatInteger(std::int64_t value) const {
  UErrorCode status = U_ZERO_ERROR;
  return Utf8Of(impl_->integer.formatInt(value, status), status, impl_->icu_id);
}

namespace {

// Days from 1970-01-01 to the proleptic Gregorian date, for any year of four digits.
std::int64_t DaysSinceEpoch(int year, int month, int day) {
  // Years are counted from March, which puts the leap day at the end of the year: January and
  // February belong to the year before.
  const int y = month <= 2 ? year - 1 : year;
  // Integer division truncates toward zero; the shift by 399 makes it round down for negative
  // years.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int year_of_era = y - era * 400;
  // With March as month 0, (153 × m + 2) / 5 is the number of days before month m: 31 for April,
  // 306 for January.
  const int day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // 400 years have 146097 days, and 719468 days lie between 0000-03-01 and the epoch. For
  // 1970-01-01: era 4, day of era 135080, and 584388 + 135080 - 719468 = 0.
  return std::int64_t{era} * 146097 + day_of_era - 719468;
}

// The locale's yMd pattern with its year widened to four letters, so that
// the years before 1000 keep four digits too ("yyyy" pads, "y" does not).
icu::UnicodeString FourDigitYearPattern(const icu::Locale& locale, const std::string& icu_id) {
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::DateTimePatternGenerator> generator(
      icu::DateTimePatternGenerator::createInstance(locale, status));
  CheckStatus(status, icu_id);
  const icu::UnicodeString best = generator->getBestPattern(icu::UnicodeString(u"yMd"), status);
  CheckStatus(status, icu_id);
  icu::UnicodeString pattern;
  bool quoted = false;
  for (int32_t i = 0; i < best.length();) {
    const char16_t c = best.charAt(i);
    // Quoted text is literal, and a "y" in it must stay. A doubled quote flips the flag twice and
    // so changes nothing.
    if (c == u'\'') quoted = !quoted;
    if (quoted || c != u'y') {
      pattern.append(c);
      ++i;
      continue;
    }
    // A run of y's is replaced as a whole: M/d/y and M/d/yy both become M/d/yyyy.
    int32_t end = i;
    while (end < best.length() && best.charAt(end) == u'y') ++end;
    pattern.append(icu::UnicodeString(u"yyyy"));
    i = end;
  }
  return pattern;
}

}  // namespace

struct DateFormatter::Impl {
  std::unique_ptr<icu::SimpleDateFormat> format;
  std::unique_ptr<icu::Calendar> reading;  // the format's calendar, strict, for FromCalendarFields
  std::string icu_id;
  std::string pattern;
  // Held while formatting: ICU does not promise that two threads may format
  // with one date format at once. A flag spun on rather than a std::mutex,
  // which not every standard library has (mingw-w64's win32 threads).
  std::atomic_flag formatting;
};

DateFormatter::DateFormatter(const std::string& icu_id) : impl_(std::make_unique<Impl>()) {
  impl_->icu_id = icu_id;
  const icu::Locale locale(icu_id.c_str());
  const icu::UnicodeString pattern = FourDigitYearPattern(locale, icu_id);
  pattern.toUTF8String(impl_->pattern);
  UErrorCode status = U_ZERO_ERROR;
  impl_->format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
  CheckStatus(status, icu_id);
  // Dates are days, not instants: formatted in UTC, where a day starts at
  // midnight, and in the proleptic Gregorian calendar, so that a date before
  // 1582 is not turned into its Julian day.
  std::unique_ptr<icu::Calendar> calendar(impl_->format->getCalendar()->clone());
  // The format owns its calendar and hands it out as const, so a clone is changed and given back
  // below.
  if (calendar == nullptr) ThrowError(ErrorCode::kLocaleData, Entry::kNone, icu_id);
  calendar->setTimeZone(*icu::TimeZone::getGMT());
  // Buddhist calendars derive from GregorianCalendar in ICU and are covered too; a calendar such
  // as the Persian one has no changeover date and skips this.
  if (auto* gregorian = dynamic_cast<icu::GregorianCalendar*>(calendar.get())) {
    gregorian->setGregorianChange(U_DATE_MIN, status);
    CheckStatus(status, icu_id);
  }
  // Cloned after the zone and changeover are set, so that reading and formatting count days alike.
  impl_->reading.reset(calendar->clone());
  if (impl_->reading == nullptr) ThrowError(ErrorCode::kLocaleData, Entry::kNone, icu_id);
  // Strict for reading only: month 13 or 30 February then fails instead of rolling over into a
  // later date.
  impl_->reading->setLenient(false);
  // adoptCalendar takes ownership, hence release().
  impl_->format->adoptCalendar(calendar.release());
}

DateFormatter::~DateFormatter() = default;

const std::string& DateFormatter::pattern() const { return impl_->pattern; }

std::string DateFormatter::Format(int year, int month, int day) const {
  const UDate instant = static_cast<UDate>(DaysSinceEpoch(year, month, day)) * U_MILLIS_PER_DAY;
  icu::UnicodeString text;
  // Nothing between taking the flag and clearing it may throw or return, or the next call on this
  // formatter would spin forever.
  while (impl_->formatting.test_and_set(std::memory_order_acquire)) {
  }
  impl_->format->format(instant, text);
  impl_->formatting.clear(std::memory_order_release);
  std::string result;
  text.toUTF8String(result);
  return result;
}

// Takes the fields in the locale's own calendar: under the Buddhist one, year 2570 becomes 2027. A
// date that calendar does not have returns early, before ok is set.
DateFormatter::GregorianDay DateFormatter::FromCalendarFields(int year, int month, int day) const {
  GregorianDay gregorian;
  while (impl_->formatting.test_and_set(std::memory_order_acquire)) {
  }
  icu::Calendar& calendar = *impl_->reading;
  calendar.clear();
  // The era a year typed alone is in: the calendar's current one.
  UErrorCode status = U_ZERO_ERROR;
  calendar.setTime(icu::Calendar::getNow(), status);
  const int32_t era = calendar.get(UCAL_ERA, status);
  // The second clear removes the present time of day, so the fields set next mean midnight GMT.
  calendar.clear();
  calendar.set(UCAL_ERA, era);
  calendar.set(UCAL_YEAR, year);
  // ICU numbers months from 0.
  calendar.set(UCAL_MONTH, month - 1);
  calendar.set(UCAL_DATE, day);
  // The fields are resolved only here, so this is where a strict calendar reports an impossible
  // date.
  const UDate instant = calendar.getTime(status);
  impl_->formatting.clear(std::memory_order_release);
  if (U_FAILURE(status)) return gregorian;
  // Whole days since 1970-01-01, then the proleptic Gregorian date of that day.
  const std::int64_t days = static_cast<std::int64_t>(instant / U_MILLIS_PER_DAY);
  // Runs DaysSinceEpoch backward. Day 0 gives z = 719468, era 4, day of era 135080, year of era
  // 369, day of year 306 and mp 10: 1 January, in 369 + 1600 + 1 = 1970.
  const std::int64_t z = days + 719468;
  const std::int64_t era400 = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t day_of_era = z - era400 * 146097;
  const std::int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t mp = (5 * day_of_year + 2) / 153;
  gregorian.day = static_cast<int>(day_of_year - (153 * mp + 2) / 5 + 1);
  gregorian.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // The year counted from March is one behind for January and February.
  gregorian.year = static_cast<int>(year_of_era + era400 * 400 + (gregorian.month <= 2 ? 1 : 0));
  gregorian.ok = true;
  return gregorian;
}

CivilDate TodayInDefaultTimeZone() {
  UErrorCode status = U_ZERO_ERROR;
  // Unlike the date formatter this uses the local zone, since the current day depends on where the
  // user is.
  icu::GregorianCalendar calendar(status);  // now, in the default time zone
  CheckStatus(status, "the default time zone");
  CivilDate today;
  // The extended year is a single running count that needs no era beside it.
  today.year = calendar.get(UCAL_EXTENDED_YEAR, status);
  today.month = calendar.get(UCAL_MONTH, status) + 1;
  today.day = calendar.get(UCAL_DATE, status);
  CheckStatus(status, "the default time zone");
  return today;
}

namespace {

std::string FormatDecimalWith(const icu::number::LocalizedNumberFormatter& formatter,
                              const std::string& icu_id, std::string_view plain_decimal) {
  UErrorCode status = U_ZERO_ERROR;
  return Utf8Of(
      formatter.formatDecimal(
          icu::StringPiece(plain_decimal.data(), static_cast<int32_t>(plain_decimal.size())), status),
      status, icu_id);
}

}  // namespace

std::string FormatPlainDecimal(const std::string& icu_id, std::string_view plain_decimal) {
  // Without this, ICU rounds to six decimals, and 0.1234567 would show as 0.123457.
  return FormatDecimalWith(NumberFormatterFor(icu_id).precision(icu::number::Precision::unlimited()), icu_id,
                           plain_decimal);
}

std::string FormatFixedDecimal(const std::string& icu_id, std::string_view plain_decimal,
                               int fraction_digits) {
  // Pads as well as rounds: with two digits "5" shows as 5.00, and "2.345" as 2.35, where ICU's
  // default half-even rounding gives 2.34.
  return FormatDecimalWith(NumberFormatterFor(icu_id)
                               .precision(icu::number::Precision::fixedFraction(fraction_digits))
                               .roundingMode(UNUM_ROUND_HALFUP),  // halves away from zero, as money is
                           icu_id, plain_decimal);
}

}  // namespace veltrane
