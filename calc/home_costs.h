// What a home costs each month beside the loan's payment: property tax,
// home insurance, a service charge and mortgage insurance, each optional,
// read from the schedule window's fields (or the command line) and laid
// beside a schedule's rows.
//
//   320000 at 6.25 % over 30 years from 2027-01-01, home value 400000, en_US:
//     property tax "1.2%"   a year of the home value: 4,800.00, a month 400.00
//     insurance "1800"      a month 150.00
//     mortgage insurance "0.5%" of the loan a year: a month 133.33 (133.333…, half up)
//     until "78%" (blank)   while the balance before a payment is above 312,000.00:
//                           payments 1 to 25, the 25th bringing it to 311,915.25
//     monthly cost          1,970.30 + 400.00 + 150.00 + 133.33 = 2,653.63, then 2,520.30
//   "1.2%" with no home value is kNeedsHomeValue; "-5" kBelowZero; a home
//   value of "0" kNotAboveZero; until "never" keeps it to the last payment.
//
// Each monthly figure is a twelfth of the yearly one (the service charge is
// monthly already), computed exactly and rounded half away from zero to the
// currency's smallest unit; the level payment is the schedule's, unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/currency.h"
#include "calc/locale.h"
#include "calc/schedule.h"
#include "calc/solve.h"
#include "calc/typed_rate.h"

namespace veltrane {

// A yearly property tax: an amount, or a share of the home value.
struct PropertyTax {
  Currency amount;                 // a year, where share is not set
  std::optional<TypedRate> share;  // of the home value, as a fraction: 0.012 for "1.2%"
};

// Where mortgage insurance stops: with the payment after which the balance is
// at most this share of the home value, or never before the loan's end.
struct MortgageInsuranceEnd {
  bool never = false;
  TypedRate ratio{false, 78, -2};  // a fraction: 0.78 unless a person picks another

  static MortgageInsuranceEnd Never() { return {true, {}}; }
};

// The costs set; a cost not set is none, and has no column.
struct HomeCosts {
  std::optional<Currency> home_value;           // above zero
  std::optional<PropertyTax> property_tax;      // a year
  std::optional<Currency> insurance;            // home insurance, a year
  std::optional<Currency> service_charge;       // a month
  std::optional<TypedRate> mortgage_insurance;  // a year, a fraction of the original loan amount
  MortgageInsuranceEnd mortgage_insurance_end;

  bool any() const { return property_tax || insurance || service_charge || mortgage_insurance; }
};

// ---- Reading the fields -----------------------------------------------------

struct HomeCostTexts {
  std::string home_value, property_tax, insurance, service_charge, mortgage_insurance;
  std::string mortgage_insurance_end;  // blank for 78 %; "never" (any case) for never
};

enum class HomeCostField {
  kHomeValue,
  kPropertyTax,
  kInsurance,
  kServiceCharge,
  kMortgageInsurance,
  kMortgageInsuranceEnd,
};

struct HomeCostFault {
  HomeCostField field;
  std::string message;  // the CalculationError's, which names the field
};

struct HomeCostsRead {
  HomeCosts costs;                    // complete only where faults is empty
  std::vector<HomeCostFault> faults;  // every field at fault, in the fields' order
};

// Every field, a blank one being a cost not set: money as the loan amount
// reads (kBelowZero below 0, the home value kNotAboveZero at 0 or less); the
// property tax as money, or with a percent sign as a share of the home value
// (kNeedsHomeValue without one); the mortgage insurance and its end as the
// annual rate reads, after the percentage rule ("0.5%" and "0.005" are both
// 0.5 %, "78" is 78 %), kBelowZero below 0.
HomeCostsRead ReadHomeCosts(const HomeCostTexts& texts, const Locale& locale);

// ---- The costs beside a schedule ----------------------------------------------

// Each cost's monthly figure, in the smallest unit; 0 where not set.
struct MonthlyHomeCosts {
  Currency property_tax;
  Currency insurance;
  Currency service_charge;
  Currency mortgage_insurance;  // while it runs

  Currency Sum() const { return property_tax + insurance + service_charge + mortgage_insurance; }
};

// How the mortgage insurance runs over the schedule.
enum class MortgageInsuranceCourse {
  kNotSet,
  kNotCharged,  // the loan-to-value is at or below the end's ratio before the first payment
  kEnds,        // ends with a payment before the schedule's last
  kToTheEnd,    // runs to the last payment: no home value, never, or the ratio not reached before
};

// One payment's costs.
struct HomeCostRow {
  MonthlyHomeCosts costs;
  Currency total;  // the payment, its extra and the costs
};

struct HomeCostTotals {
  MonthlyHomeCosts costs;  // each cost over the schedule
  Currency total;          // the schedule's total paid and the costs
};

struct HomeCostSchedule {
  HomeCosts costs;
  MonthlyHomeCosts monthly;  // each cost's monthly figure; mortgage insurance as while it runs
  MortgageInsuranceCourse course = MortgageInsuranceCourse::kNotSet;
  // The payments charged mortgage insurance: 1 to this (0 for none).
  std::int32_t insured_payments = 0;
  HomeCostTotals totals;
  // Where a home value is set: the value less the loan amount (below 0
  // where the loan is the larger), and the loan amount ÷ the value.
  std::optional<Currency> down_payment;
  std::optional<double> loan_to_value;

  // Row `index` (from 0) of the schedule the costs were computed for.
  HomeCostRow Row(const ScheduleRow& row, std::size_t index) const;
};

// Each cost's monthly figure for a loan of `amount` in the monetary locale's
// currency: a twelfth of each yearly cost (the tax's share of the home
// value, the insurance's of the amount), rounded half away from zero to the
// smallest unit. Throws kOutOfRange naming the cost's field where a figure
// leaves the range of Currency.
MonthlyHomeCosts MonthlyCosts(const HomeCosts& costs, Currency amount, int currency_digits);

// The costs beside each of the schedule's rows (extras included), in one
// pass: the mortgage insurance is charged with each payment before which the
// balance is above the end's ratio × the home value. Throws
// kScheduleOutOfRange naming the figure where a total leaves the range of Currency.
HomeCostSchedule ComputeHomeCosts(const HomeCosts& costs, const PaymentSchedule& schedule);

// The costs year by year, one for each of ScheduleYears(schedule, grouping)'s
// years: the sums of its rows' costs and totals (HomeCostSchedule::Row), to
// the smallest unit. Throws kScheduleOutOfRange naming the year where a sum
// would leave the range of Currency.
std::vector<HomeCostRow> HomeCostYears(const HomeCostSchedule& costs, const PaymentSchedule& schedule,
                                       YearGrouping grouping);

// What a loan of an amount costs beside its payment in its first month, for
// solving for the amount a whole monthly cost buys (SolveAmount): the
// mortgage insurance only where the amount is above the end's ratio × the
// home value.
CostBesidePayment CostsBeside(const HomeCosts& costs, int currency_digits);

// The schedule as CSV with its home costs: ScheduleCsv's columns (schedule.h),
// then a column for each cost set and "Total", the payment, its extra and
// the costs; exactly ScheduleCsv's where no cost is set.
//   Month,Date,Year,Payment (USD),Extra (USD),Interest (USD),Principal (USD),Balance (USD),
//   Property tax (USD),Total (USD)
//   1,2027-01-01,1,1970.30,0.00,1666.67,303.63,319696.37,400.00,2370.30
std::string ScheduleCsv(const PaymentSchedule& schedule, const HomeCostSchedule& costs);
// The schedule's years as CSV with their home costs: ScheduleYearsCsv's
// columns, then a column for each cost set and "Total", each the year's sum;
// exactly ScheduleYearsCsv's where no cost is set.
std::string ScheduleYearsCsv(const PaymentSchedule& schedule, const HomeCostSchedule& costs,
                             YearGrouping grouping);

}  // namespace veltrane
