// The floor of Veltrane's command line: a program that links ICU alone and
// prints what `veltrane --amount A --rate R --years Y [--csv]` prints for a
// well-formed loan, with none of its checks. The payment: the three numbers
// read by std::from_chars, the formula with std::pow, rounded to cents, and
// written by ICU's money formatter for the user's locale. The CSV: the same
// loop in integer cents, dated from the first of the next month, no extra
// payments, each month's interest the exact product of the
// balance and the monthly rate rounded half away from zero, every figure written by std::to_chars into one
// buffer, with the locale's currency code (from ICU) in the header.
//
//   command_line_floor --amount 100000 --rate 6 --years 30 [--csv]
//
// The locale is the first of LC_ALL, LC_MONETARY and LANG that is set.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/ucurr.h>
#include <unicode/unistr.h>

namespace {

double Number(const char* text) {
  double value = 0;
  std::from_chars(text, text + std::strlen(text), value);
  return value;
}

icu::Locale UserLocale() {
  for (const char* name : {"LC_ALL", "LC_MONETARY", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    const std::string_view text(value);
    return icu::Locale(std::string(text.substr(0, text.find_first_of(".@"))).c_str());
  }
  return icu::Locale("en_US_POSIX");
}

// balance × rate, exactly, rounded half away from zero: for the positive
// balances and rates of an ordinary loan, below 2^53 cents.
std::int64_t Interest(std::int64_t balance, double rate) {
  const auto whole = static_cast<double>(balance);
  const double product = whole * rate;
  const double error = std::fma(whole, rate, -product);  // exact: product + error is whole × rate
  const double below = std::floor(product);
  return static_cast<std::int64_t>(below) + ((product - below) + error >= 0.5 ? 1 : 0);
}

char* Amount(char* out, std::int64_t cents) {
  if (cents < 0) *out++ = '-';
  const std::uint64_t magnitude =
      cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
  out = std::to_chars(out, out + 20, magnitude / 100).ptr;
  *out++ = '.';
  *out++ = static_cast<char>('0' + magnitude % 100 / 10);
  *out++ = static_cast<char>('0' + magnitude % 10);
  return out;
}

int WriteCsv(double amount, double monthly_rate, std::int32_t payments, const icu::Locale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  UChar code[4] = {};
  ucurr_forLocale(locale.getName(), code, 4, &status);
  std::string currency;
  for (int i = 0; i < 3; ++i) currency += static_cast<char>(code[i]);

  std::vector<char> buffer(256 + static_cast<std::size_t>(payments) * 100);
  char* out = buffer.data();
  for (const char* column :
       {"Month,Date,Year", ",Payment (", "),Extra (", "),Interest (", "),Principal (", "),Balance ("}) {
    out = std::strcpy(out, column) + std::strlen(column);
    if (column[0] == ',' || column[0] == ')') out = std::strcpy(out, currency.c_str()) + currency.size();
  }
  out = std::strcpy(out, ")\r\n") + 3;

  const double level = amount * monthly_rate / (1 - std::pow(1 + monthly_rate, -payments));
  const std::int64_t payment = std::llround(level * 100);
  std::int64_t balance = std::llround(amount * 100);
  // The first payment on the first of the next month, one a month after it.
  const std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);
  int year = today.tm_year + 1900, month_of_year = today.tm_mon + 1;
  for (std::int32_t month = 1; month <= payments && balance > 0; ++month) {
    const std::int64_t interest = Interest(balance, monthly_rate);
    std::int64_t paid = payment, principal = payment - interest;
    if (month == payments || balance - principal <= 0) {
      principal = balance;
      paid = balance + interest;
    }
    balance -= principal;
    if (++month_of_year > 12) {
      month_of_year = 1;
      ++year;
    }
    out = std::to_chars(out, out + 11, month).ptr;
    *out++ = ',';
    out = std::to_chars(out, out + 11, year).ptr;
    *out++ = '-';
    *out++ = static_cast<char>('0' + month_of_year / 10);
    *out++ = static_cast<char>('0' + month_of_year % 10);
    out = std::strcpy(out, "-01,") + 4;
    out = std::to_chars(out, out + 11, (month + 11) / 12).ptr;
    for (std::int64_t figure : {paid, std::int64_t{0}, interest, principal, balance}) {
      *out++ = ',';
      out = Amount(out, figure);
    }
    *out++ = '\r';
    *out++ = '\n';
  }
  const auto size = static_cast<std::size_t>(out - buffer.data());
  return std::fwrite(buffer.data(), 1, size, stdout) == size ? 0 : 1;
}

int WritePayment(double amount, double monthly_rate, std::int32_t payments, const icu::Locale& locale) {
  const double level = amount * monthly_rate / (1 - std::pow(1 + monthly_rate, -payments));
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createCurrencyInstance(locale, status));
  if (U_FAILURE(status)) return 1;
  icu::UnicodeString text;
  format->format(static_cast<double>(std::llround(level * 100)) / 100, text);
  std::string line;
  text.toUTF8String(line);
  line += '\n';
  return std::fwrite(line.data(), 1, line.size(), stdout) == line.size() ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  double amount = 0, rate = 0, years = 0;
  bool csv = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--csv") csv = true;
    else if (i + 1 < argc && option == "--amount") amount = Number(argv[++i]);
    else if (i + 1 < argc && option == "--rate") rate = Number(argv[++i]);
    else if (i + 1 < argc && option == "--years") years = Number(argv[++i]);
  }
  const double monthly_rate = (rate > 1 ? rate / 100 : rate) / 12;
  const auto payments = static_cast<std::int32_t>(std::lround(years * 12));
  const icu::Locale locale = UserLocale();
  return csv ? WriteCsv(amount, monthly_rate, payments, locale)
             : WritePayment(amount, monthly_rate, payments, locale);
}
