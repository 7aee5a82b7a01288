/*
 * Draws pseudo-random entry texts for a locale, from ordinary amounts, rates and years to control
 * characters, broken surrogate pairs and pastes that fill an entry. Make turns a kind, which
 * AnyKind can pick, into a text, building it from the smaller makers for digits, groups, blanks
 * and pool characters. They share one random generator, so a text depends on the seed and on the
 * draws made before it. Adding, removing or reordering a draw therefore changes the texts that
 * follow for the same seed. The locale supplies the digits, signs, separators and group sizes.
 */
#include "tests/window/entry_text_maker.h"

#include <array>
#include <span>
#include <string>

#include "calc/currency.h"
#include "calc/number_symbols.h"

namespace veltrane::ui::testing {
namespace {

// QLineEdit's default maximum length, the longest text an entry holds.
constexpr int kEntryMaxLength = 32767;

// Each pool is small and fixed, so that the glyphs the window draws are all
// met early in a run and memory can settle.
constexpr std::array<char32_t, 33> kArabic = {
    0x0627, 0x0628, 0x062A, 0x0639, 0x0645, 0x0646, 0x0647, 0x064A, 0x0660, 0x0661, 0x0662,
    0x0663, 0x0664, 0x0665, 0x0666, 0x0667, 0x0668, 0x0669, 0x066A, 0x066B, 0x066C, 0x06F0,
    0x06F1, 0x06F2, 0x06F3, 0x06F4, 0x06F5, 0x06F6, 0x06F7, 0x06F8, 0x06F9, 0x05D0, 0x05E9};
constexpr std::array<char32_t, 19> kDevanagari = {0x0966, 0x0967, 0x0968, 0x0969, 0x096A, 0x096B, 0x096C,
                                                  0x096D, 0x096E, 0x096F, 0x0905, 0x0915, 0x0916, 0x0917,
                                                  0x0930, 0x0932, 0x0938, 0x093E, 0x094D};
// Besides Han characters this holds fullwidth digits and punctuation, kana, a Hangul syllable and
// two Thai digits.
constexpr std::array<char32_t, 40> kCjk = {0x3007, 0x4E00, 0x4E8C, 0x4E09, 0x56DB, 0x4E94, 0x516D, 0x4E03,
                                           0x516B, 0x4E5D, 0x5341, 0x767E, 0x5343, 0x4E07, 0x5104, 0x5186,
                                           0x5143, 0x65E5, 0x672C, 0x4E2D, 0x6587, 0x5B57, 0xFF10, 0xFF11,
                                           0xFF12, 0xFF13, 0xFF14, 0xFF15, 0xFF16, 0xFF17, 0xFF18, 0xFF19,
                                           0xFF0C, 0xFF0E, 0x3002, 0x3042, 0x30A2, 0xD55C, 0x0E51, 0x0E52};
// Joiner, variation selector, keycap, skin tone and regional indicators are separate entries, so
// emoji sequences, whole or broken, form by chance as code points are drawn one at a time.
constexpr std::array<char32_t, 16> kEmoji = {0x1F600, 0x1F4B0, 0x1F3E0, 0x1F44D, 0x1F3FD, 0x200D,
                                             0x1F468, 0x1F469, 0x1F467, 0xFE0F,  0x20E3,  0x1F1FA,
                                             0x1F1F8, 0x1F4AF, 0x2764,  0x1F9EE};
constexpr std::array<char32_t, 20> kSignsAndOddDigits = {
    0x0024, 0x20AC, 0x00A3, 0x00A5, 0x20B9, 0xFDFC, 0x20A9, 0x2212, 0x2013, 0xFF0B,
    0x207A, 0x00B9, 0x00B2, 0x00B3, 0x00BD, 0x216B, 0x221E, 0x0025, 0x2030, 0x00B7};
// C0 and C1 controls, zero-width characters, bidirectional marks and a noncharacter. All lie below
// 0x10000, so each is one UTF-16 unit and inserting one cannot split another.
constexpr std::array<char32_t, 35> kControlsAndMarks = {
    0x0000, 0x0001, 0x0007, 0x0008, 0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x001B, 0x001F, 0x007F,
    0x0080, 0x0085, 0x009F, 0x200B, 0x200C, 0x200D, 0x200E, 0x200F, 0x061C, 0x202A, 0x202B, 0x202C,
    0x202D, 0x202E, 0x2066, 0x2067, 0x2068, 0x2069, 0xFEFF, 0x00AD, 0x2060, 0xFFFC, 0xFFFF};
constexpr std::array<char32_t, 24> kWhitespace = {
    0x0020, 0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x0085, 0x00A0, 0x1680, 0x2000, 0x2001, 0x2002,
    0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x3000};
// The blanks the reader skips around a number; a long paste pads with them.
constexpr std::array<char32_t, 5> kReaderBlanks = {0x0020, 0x0009, 0x00A0, 0x2007, 0x202F};

constexpr std::array<const char*, 30> kAsciiTokens = {
    "1e5",   "1E-3",  "0x1F", "inf",  "-inf",   "NaN",      "nan(0)", "6%",    "6 %", "(100)",
    "1_000", "--5",   "+-5",  "1..5", "1,,000", ".",        "-",      "+",     ",",   "1 2",
    "0b101", "12abc", "$$5",  "5$",   "1.2.3",  "infinity", "0,5.",   "1'000", "'",   "#"};

// QString holds UTF-16, so a code point above 0xFFFF goes in as two units: 0x1F600 becomes 0xD83D
// 0xDE00. Text lengths here count units, not code points.
void Append(QString& text, char32_t c) {
  if (c > 0xFFFF) {
    text += QChar(QChar::highSurrogate(c));
    text += QChar(QChar::lowSurrogate(c));
  } else {
    text += QChar(char16_t(c));
  }
}

QString Text(const std::u32string& code_points) {
  return QString::fromUcs4(code_points.data(), qsizetype(code_points.size()));
}

}  // namespace

const char* TextKindName(TextKind kind) {
  switch (kind) {
    case TextKind::kEmpty: return "empty";
    case TextKind::kPlainNumber: return "plain number";
    case TextKind::kGroupedNumber: return "grouped number";
    case TextKind::kMoney: return "money";
    case TextKind::kLongPaste: return "long paste";
    case TextKind::kOtherScript: return "other script";
    case TextKind::kControl: return "control characters";
    case TextKind::kLoneSurrogate: return "lone surrogate";
    case TextKind::kWhitespace: return "whitespace";
    case TextKind::kAsciiJunk: return "ASCII junk";
  }
  // Reached when the value matches no case; the switch has no default.
  return "?";
}

// Every draw below is sequenced (never two in one expression), so that a seed
// gives the same texts whichever compiler built the test.
EntryTextMaker::EntryTextMaker(const Locale& locale, std::uint32_t seed) : locale_(locale), random_(seed) {}

// Takes one draw and reduces it to 0 to n - 1. n must be positive: zero would divide by zero.
int EntryTextMaker::Below(int n) { return int(random_() % std::uint32_t(n)); }

// Below(100) gives 0 to 99, so 0 is never true and 100 always is. A draw is spent either way.
bool EntryTextMaker::Chance(int percent) { return Below(100) < percent; }

TextKind EntryTextMaker::AnyKind() {
  // A long paste costs the line edit far more to lay out and draw than any
  // other text, so it comes rarely: about one entry in 500.
  if (Below(500) == 0) return TextKind::kLongPaste;
  // Picks among the other kinds with one fewer value than there are kinds: a draw below kLongPaste
  // stands, one at or above it moves up by one, so a long paste cannot come from here.
  const int kind = Below(kTextKindCount - 1);
  return TextKind(kind < int(TextKind::kLongPaste) ? kind : kind + 1);
}

// The digits are independent, so leading zeros occur, and a count of 0 gives an empty text. Native
// digits come from the locale's table, indexed by digit value.
QString EntryTextMaker::Digits(int count, bool native) {
  const NumberSymbols& symbols = locale_.number_symbols();
  QString digits;
  for (int i = 0; i < count; ++i) {
    const int digit = Below(10);
    Append(digits, native ? symbols.digits[std::size_t(digit)] : char32_t(U'0' + digit));
  }
  return digits;
}

// Cuts groups from the right end. With regular set, the rightmost has the primary size and the
// others the secondary: sizes 3 and 2 turn 1234567 into 12,34,567. Otherwise every group size is
// drawn from 1 to 4.
QString EntryTextMaker::Grouped(const QString& digits, bool regular) {
  const NumberSymbols& symbols = locale_.number_symbols();
  // An ordinary space stands for a no-break group separator when typed.
  QString separator = Text(symbols.group_separator);
  // The chance is drawn only when the separator is itself a space, so locales can use up different
  // numbers of draws here.
  if (separator.isEmpty() || (separator.at(0).isSpace() && Chance(50))) separator = QStringLiteral(" ");
  const int primary = symbols.primary_group > 0 ? symbols.primary_group : 3;
  const int secondary = symbols.secondary_group > 0 ? symbols.secondary_group : primary;
  QString grouped;
  qsizetype end = digits.size();
  int size = regular ? primary : 1 + Below(4);
  // Strictly greater, so at least one digit is left for the front and no text starts with a
  // separator: 123 with groups of 3 stays whole.
  while (end > size) {
    grouped.prepend(digits.mid(end - size, size));
    grouped.prepend(separator);
    end -= size;
    size = regular ? secondary : 1 + Below(4);
  }
  grouped.prepend(digits.left(end));
  return grouped;
}

// The integer must not be negative: for native digits each character of its decimal form, less
// '0', indexes the digit table, and a minus sign would fall outside it. The choice of native
// digits covers the fraction too.
QString EntryTextMaker::Number(std::int64_t integer, int fraction_digits, bool grouped) {
  const bool native = Chance(30);
  QString digits = QString::number(integer);
  if (native) {
    const NumberSymbols& symbols = locale_.number_symbols();
    QString mapped;
    for (QChar c : digits) Append(mapped, symbols.digits[std::size_t(c.unicode() - u'0')]);
    digits = mapped;
  }
  QString text = grouped ? Grouped(digits, true) : digits;
  if (fraction_digits > 0)
    text += Text(locale_.number_symbols().decimal_separator) + Digits(fraction_digits, native);
  return text;
}

QString EntryTextMaker::FromPool(int count) {
  // A pool is chosen first and a character within it second, so a character of a small pool comes
  // up more often than one of a large pool.
  static constexpr std::array<std::span<const char32_t>, 7> kPools = {
      std::span<const char32_t>(kArabic),
      std::span<const char32_t>(kDevanagari),
      std::span<const char32_t>(kCjk),
      std::span<const char32_t>(kEmoji),
      std::span<const char32_t>(kSignsAndOddDigits),
      std::span<const char32_t>(kControlsAndMarks),
      std::span<const char32_t>(kWhitespace)};
  QString text;
  // Counts UTF-16 units. A pair added at count - 1 overshoots by one, which the truncation below
  // removes, so the result is exactly count units long.
  while (text.size() < count) {
    if (Chance(25)) {
      Append(text, char32_t(U'0' + Below(10)));
      continue;
    }
    const std::span<const char32_t> pool = kPools[std::size_t(Below(int(kPools.size())))];
    Append(text, pool[std::size_t(Below(int(pool.size())))]);
  }
  text.truncate(count);  // may cut a surrogate pair in two, as a careless paste does
  return text;
}

// Every reader blank is a single UTF-16 unit, so the result is exactly count long, which LongPaste
// relies on to fill an entry to the limit.
QString EntryTextMaker::Blanks(int count) {
  QString blanks;
  for (int i = 0; i < count; ++i)
    Append(blanks, kReaderBlanks[std::size_t(Below(int(kReaderBlanks.size())))]);
  return blanks;
}

QString EntryTextMaker::LongPaste() {
  const QString separator = Text(locale_.number_symbols().decimal_separator);
  switch (Below(6)) {
    case 0: {  // leading zeros before an ordinary amount
      const QString number = OrdinaryAmount();
      // The zeros take whatever the amount leaves, so the text ends exactly at the limit with the
      // amount intact.
      return QString(kEntryMaxLength - number.size(), u'0') + number;
    }
    case 1: {  // an ordinary number padded with blanks on both sides
      const int integer = 1 + Below(1000000);
      const QString number = Number(integer, Below(3), false);
      // At most one less than the room left, so at least one blank follows the number. A 5-unit
      // number leaves 32,762: up to 32,761 go before it and the rest after.
      const int before = Below(int(kEntryMaxLength - number.size()));
      const QString leading = Blanks(before);
      return leading + number + Blanks(int(kEntryMaxLength - number.size()) - before);
    }
    case 2:  // a number far beyond every range
      return Digits(kEntryMaxLength, Chance(30));
    case 3:  // a fraction with tens of thousands of decimals
      // The 1 accounts for the leading zero; with the separator and ASCII digits the text is
      // exactly at the limit.
      return QStringLiteral("0") + separator + Digits(kEntryMaxLength - 1 - int(separator.size()), false);
    case 4: {  // longer than an entry holds: the entry keeps the first 32,767
      const QString digits = Digits(8, false);
      // Eight ASCII digits come first, so the part an entry keeps begins like a number before the
      // mixed characters.
      return digits + FromPool(40000 - 8);
    }
    default: return FromPool(kEntryMaxLength);
  }
}

QString EntryTextMaker::OrdinaryAmount() {
  // From 1 to 1,000,000,000. Held in 64 bits so that scaling to currency counts below is not done
  // in int.
  const std::int64_t units = 1 + Below(1000000000);
  switch (Below(3)) {
    case 0: return Number(units, Below(5), false);
    case 1: return Number(units, Below(5), true);
    default:
      return QString::fromStdString(
          CurrencyText(Currency::FromCount(units * Currency::kCountsPerUnit + Below(10000)), locale_));
  }
}

QString EntryTextMaker::OrdinaryRate() {
  switch (Below(10)) {
    case 0: return QStringLiteral("0");  // no interest
    case 1:
    case 2:
    case 3: return Number(0, 1 + Below(4), false);  // a fraction, 0.06
    default: {                                      // a percentage, 6 or 6.25
      // From 0 to 30, with up to three decimals, so the highest rate is 30.999.
      const int percent = Below(31);
      return Number(percent, Below(4), false);
    }
  }
}

// From 1 to 50 years, one in five with a single decimal. Make also uses it as the number set among
// whitespace.
QString EntryTextMaker::OrdinaryYears() {
  const int years = 1 + Below(50);
  return Number(years, Chance(20) ? 1 : 0, false);
}

QString EntryTextMaker::Make(TextKind kind) {
  const NumberSymbols& symbols = locale_.number_symbols();
  switch (kind) {
    case TextKind::kEmpty: return {};
    case TextKind::kPlainNumber: {
      QString text;
      // Two of the six outcomes leave the number unsigned; the others try both the ASCII signs and
      // the locale's own.
      switch (Below(6)) {
        case 0: text = QStringLiteral("-"); break;
        case 1: text = QStringLiteral("+"); break;
        case 2: text = Text(symbols.minus_sign); break;
        case 3: text = Text(symbols.plus_sign); break;
        default: break;
      }
      const bool native = Chance(30);
      const int integer_digits = Below(26);
      text += Digits(integer_digits, native);
      // With no integer digits the separator is added without a draw, giving texts such as ".5"
      // or, as the decimals may number zero, a bare separator.
      if (integer_digits == 0 || Chance(50))
        text += Text(symbols.decimal_separator) + Digits(Below(12), native);
      return text;
    }
    case TextKind::kGroupedNumber: {
      QString text = Chance(15) ? Text(symbols.minus_sign) : QString();
      const int count = 1 + Below(20);
      const QString digits = Digits(count, Chance(30));
      text += Grouped(digits, Chance(80));
      // The fraction is in ASCII digits even when the integer part is native, so one text can mix
      // two digit systems.
      if (Chance(40)) text += Text(symbols.decimal_separator) + Digits(1 + Below(6), false);
      return text;
    }
    case TextKind::kMoney: {
      std::int64_t count = 0;
      if (Chance(3)) {
        count = Chance(50) ? Currency::Max().count() : Currency::Min().count();
      } else {
        // A magnitude of up to 18 digits, then a sign.
        std::int64_t limit = 1;
        // Zero to 18 multiplications give a limit of 1 to 10^18, which fits in 64 bits. This
        // spreads amounts over all sizes instead of mostly huge ones; a limit of 1 gives a count
        // of 0.
        for (int digits = Below(19); digits > 0; --digits) limit *= 10;
        const std::int64_t high = std::int64_t(random_() & 0x7FFFFFFF);
        // Two 31-bit draws join into a non-negative 62-bit value, up to about 4.6 × 10^18, enough
        // to reach past the largest limit. They are taken in separate statements to fix their
        // order.
        count = ((high << 31) + std::int64_t(random_() & 0x7FFFFFFF)) % limit;
        if (Chance(20)) count = -count;
      }
      const QString money = QString::fromStdString(CurrencyText(Currency::FromCount(count), locale_));
      if (!Chance(20)) return money;
      const QString leading = Blanks(1 + Below(3));
      return leading + money + Blanks(Below(3));
    }
    case TextKind::kLongPaste: return LongPaste();
    case TextKind::kOtherScript: {
      const std::span<const char32_t> pools[] = {kArabic, kDevanagari, kCjk, kEmoji};
      const std::span<const char32_t> pool = pools[Below(4)];
      QString text = Chance(30) ? Digits(1 + Below(4), false) : QString();
      // One to twelve code points from a single pool, unlike FromPool, which changes pool as it
      // goes.
      for (int n = 1 + Below(12); n > 0; --n) Append(text, pool[std::size_t(Below(int(pool.size())))]);
      return text;
    }
    case TextKind::kControl: {
      QString text = Digits(Below(8), false);
      for (int n = 1 + Below(3); n > 0; --n) {
        QString mark;
        Append(mark, kControlsAndMarks[std::size_t(Below(int(kControlsAndMarks.size())))]);
        // The + 1 lets a mark land after the last character too, and makes the range valid when
        // there are no digits.
        text.insert(Below(int(text.size()) + 1), mark);
      }
      return text;
    }
    case TextKind::kLoneSurrogate: {
      QString text = Digits(1 + Below(8), false);
      QString odd;
      switch (Below(3)) {
        case 0: odd += QChar(char16_t(0xD800 + Below(0x400))); break;  // high alone
        case 1: odd += QChar(char16_t(0xDC00 + Below(0x400))); break;  // low alone
        default:
          odd += QChar(char16_t(0xDC00));
          odd += QChar(char16_t(0xD800));
          break;  // reversed pair
      }
      // Inserted in one piece, so the reversed pair stays together, and its neighbours are digits,
      // which cannot complete a surrogate pair.
      text.insert(Below(int(text.size()) + 1), odd);
      return text;
    }
    case TextKind::kWhitespace: {
      auto any_blanks = [this] {
        QString blanks;
        for (int n = 1 + Below(6); n > 0; --n)
          Append(blanks, kWhitespace[std::size_t(Below(int(kWhitespace.size())))]);
        return blanks;
      };
      if (Chance(50)) return any_blanks();
      // Kept in a variable so that the leading blanks are drawn before the number and the trailing
      // ones after it.
      const QString leading = any_blanks();
      const QString number = OrdinaryYears();
      return leading + number + any_blanks();
    }
    case TextKind::kAsciiJunk: {
      if (Chance(60)) return QString::fromLatin1(kAsciiTokens[std::size_t(Below(int(kAsciiTokens.size())))]);
      QString text;
      // 0x20 to 0x7E, the printable ASCII characters including the space.
      for (int n = 1 + Below(10); n > 0; --n) text += QChar(char16_t(0x20 + Below(0x5F)));
      return text;
    }
  }
  return {};
}

}  // namespace veltrane::ui::testing
