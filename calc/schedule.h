// The payment schedule of a loan: month by month, the day each payment is
// made, how much of it is interest and how much repays the balance, each
// figure in the currency's smallest unit, the balance ending at exactly zero.
//
//   100000 at 6 % over 30 years from 2027-01-01, en_US (USD, 2 digits):
//     month  date        payment  interest  principal    balance
//         1  2027-01-01   599.55    500.00      99.55   99900.45
//         2  2027-02-01   599.55    499.50     100.05   99800.40
//       ...
//        23  2028-11-01   599.55    488.46     111.09   97579.91   97,691.00 × 0.5 % = 488.455, half up
//       ...
//       359  2056-11-01   599.55      5.95     593.60     597.01
//       360  2056-12-01   600.00      2.99     597.01       0.00   the balance plus its interest
//     total paid 215838.45, total interest 115838.45
//   The same in ja_JP (JPY, 0 digits): 600 a month, the last 160; in ar_KW
//   (KWD, 3 digits): 599.551, the last 599.101.
//
// Extra payments, and what they save, are in plan.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/currency.h"
#include "calc/date.h"
#include "calc/frequency.h"
#include "calc/locale.h"
#include "calc/payment.h"

namespace veltrane {

// At most this many payments (1,000 years); more is kOutOfRange naming the years.
inline constexpr std::int32_t kMostPayments = 12000;

// Each figure a whole number of the currency's smallest unit.
struct ScheduleRow {
  std::int32_t month = 0;  // the payment's number: 1 to the number of payments
  Date date;               // the day it is paid
  Currency payment;        // the level payment, or the last payment
  Currency extra;          // paid beside it: 0 but in a plan with extra payments
  Currency interest;
  Currency principal;  // payment + extra − interest
  Currency balance;    // what is owed after this payment
};

struct ScheduleTotals {
  std::int32_t payments = 0;
  Currency level_payment;  // the payment as the window shows it, in the smallest unit
  Currency last_payment;
  Currency total_paid;  // the payments and the extras
  Currency total_interest;
  Currency total_principal;  // equals the opening balance
  Currency total_extra;      // 0 but in a plan with extra payments
};

struct PaymentSchedule {
  LoanTerms terms;            // the entries as they were read
  double annual_rate = 0;     // as a fraction, after the percentage rule: 0.06 for a typed 6
  int currency_digits = 2;    // the currency's smallest unit: 2 for USD, 0 for JPY, 3 for KWD
  std::string currency_code;  // ISO 4217: "USD"
  Currency opening_balance;   // the amount in the smallest unit
  std::vector<ScheduleRow> rows;
  ScheduleTotals totals;

  // How often it is paid.
  Frequency frequency = Frequency::kMonthly;
};

// The year a month of the schedule falls in: months 1 to 12 are year 1.
constexpr std::int32_t YearOfMonth(std::int32_t month) { return (month - 1) / kMonthsAYear + 1; }
// The loan year a payment falls in at `payments_a_year`: payments 1 to 26 are
// year 1 every two weeks.
constexpr std::int32_t YearOfPayment(std::int32_t payment, int payments_a_year) {
  return (payment - 1) / payments_a_year + 1;
}
std::int32_t YearOfPayment(const PaymentSchedule& schedule, std::int32_t payment);
// The payments the schedule's term has at its frequency (PaymentCount), which
// a loan paid off sooner does not reach.
std::int32_t TermPayments(const PaymentSchedule& schedule);

// The number of monthly payments of a term: years × 12 as the payment formula
// uses it, rounded up to a whole month, where a figure within 0.001 of a whole
// number counts as that number: 2.5 years give 30, 1.1 years 14, and
// 2.0833333 years (24.9999996 months as 32 bits hold it) 25. Not limited to
// kMostPayments; 0 or less for a term of no payment, and for not-a-number.
std::int64_t PaymentCount(float years);

// The schedule of the loan the terms describe, in the monetary locale's
// currency, its first payment on `first_payment` and each later one a month
// after the one before (PaymentCalendar). Each month, the interest is the balance
// times the monthly rate exactly (MonthlyRate: the typed rate's decimal ÷ 12,
// after the percentage rule, whatever the month's length), rounded half away
// from zero to the smallest unit; the last payment, in the last month or in
// the first month where the level payment would take the balance to zero or
// past it, is the balance plus that interest, so that the balance ends at
// exactly 0.
// Throws CalculationError: kNoPayments or kTooManyPayments naming the number
// of years; what MonthlyPayment throws; kOutOfRange where the amount or the
// payment, rounded to the smallest unit, would leave the range of Currency,
// and kScheduleOutOfRange where a row or a total would; kNotADate for a
// first payment that is no date, kDatesBeyondRange where the term's payments
// run past the year 9999, both naming the first payment date.
//
// At another frequency, the same with its payments a year p: the term's
// PaymentCount(years, p) payments (at most kMostPayments), the level payment
// LevelPayment's, the interest the balance times the typed rate's decimal ÷ p,
// whatever the period's length, and the dates a StepOf(frequency) apart
// (SteppedCalendar). An accelerated schedule ends where its balance clears.
PaymentSchedule ComputeSchedule(const LoanTerms& terms, const Locale& locale, Date first_payment,
                                Frequency frequency = Frequency::kMonthly);

// How a schedule's payments are grouped by year: by the calendar year of
// each payment's date (what a tax statement counts), or by loan year
// (payments 1 to 12 are year 1).
enum class YearGrouping { kCalendarYear, kLoanYear };

// One year of a schedule: the sums of its payments' figures, to the smallest
// unit, and what is owed after its last payment.
struct YearRow {
  std::int32_t year = 0;  // 2027, or loan year 1
  std::int32_t payments = 0;
  Currency interest;
  Currency principal;
  Currency extra;
  Currency balance;

  bool operator==(const YearRow&) const = default;
};

// The schedule's years in order, each with at least one payment (a loan
// starting in December has a first calendar year of one payment). Throws
// kScheduleOutOfRange naming the year where a sum would leave the range of
// Currency, which a schedule's own rows never do.
std::vector<YearRow> ScheduleYears(const PaymentSchedule& schedule, YearGrouping grouping);

// The schedule as CSV (UTF-8, RFC 4180, lines ending in CRLF): a header row
// naming each column with the currency's code ("Payment (USD)"), then a row a
// payment, the date in ISO 8601 and the figures as plain decimals with "."
// and no grouping, the same columns with extra payments or without:
//   Month,Date,Year,Payment (USD),Extra (USD),Interest (USD),Principal (USD),Balance (USD)
//   1,2027-01-01,1,599.55,0.00,500.00,99.55,99900.45
std::string ScheduleCsv(const PaymentSchedule& schedule);

// The schedule's years as CSV, as ScheduleCsv writes (the header in English,
// money as plain decimals), the Extra column always there:
//   Year,Payments,Interest (USD),Principal (USD),Extra (USD),Balance (USD)
//   2027,12,5966.60,1228.00,0.00,98772.00
std::string ScheduleYearsCsv(const PaymentSchedule& schedule, YearGrouping grouping);

// The schedule as an aligned plain-text table for a terminal: a summary, then
// Month, Date, Year, Payment, Extra (where some payment has one), Interest,
// Principal and Balance, dates and money in the locale's text, each column
// right-aligned.
std::string ScheduleText(const PaymentSchedule& schedule, const Locale& locale);

}  // namespace veltrane
