/*
 * Reads the home-cost fields, works out what they add to each payment, and sums them over the loan
 * and by year. ReadHomeCosts() turns texts into HomeCosts and gathers faults; ComputeHomeCosts()
 * gets fixed monthly figures from MonthlyCosts() and finds the payment with which mortgage
 * insurance ends. Row() combines the two for one payment, and HomeCostYears() adds up those rows.
 * CostsBeside() gives the monthly sum for an amount still to be chosen, with the same limit from
 * InsuredDownTo(). Money stays in whole counts; only the loan-to-value is a double.
 */
#include "calc/home_costs.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "calc/error.h"
#include "calc/internal/magnitude.h"
#include "calc/internal/minor_unit.h"
#include "calc/internal/portable.h"
#include "calc/number_text.h"
#include "calc/plan_fields.h"

namespace veltrane {
namespace {

using portable::Uint128;

// One, written as a rate (1 × 10^0), so that a plain amount goes through MonthlyShare() like a
// share of a base.
constexpr TypedRate kWhole{false, 1, 0};

// base × share ÷ divisor, exactly, then (round_half) rounded half away from
// zero or (else) cut down to a whole number; none beyond 64 bits. `base` and
// the share are 0 or more.
std::optional<std::uint64_t> Scaled(std::uint64_t base, const TypedRate& share, std::uint64_t divisor,
                                    bool round_half) {
  // Twice the product, so that a half is a whole number: the digits are
  // below 10^17 and the base below 2^64, which leaves 2^128 far off.
  Uint128 twice = Uint128::Product(base, share.digits) * 2;
  // Traced for a base of 2500, a share of 12 × 10^-3 and a divisor of 12: twice goes 60000, 5000,
  // 5, and the exact 2.5 comes out as 3 rounded or 2 cut down.
  for (int i = 0; i < share.exponent; ++i) {
    // Tested before multiplying, since a product past 128 bits would wrap to a wrong figure: ten
    // times 2^123 still fits.
    if (twice > Uint128::FromHalves(std::uint64_t{1} << 59, 0)) return std::nullopt;
    twice = twice * 10;
  }
  // Divided step by step: the floor of the floor is the floor of the whole.
  twice = twice / divisor;
  // At most 18 digits are divided out at a time, because step has 64 bits: an exponent of -20
  // divides by 10^18, then by 100. Once the value is 0 the loop can stop, however small the
  // exponent.
  for (int power = -share.exponent; power > 0 && twice != Uint128{}; power -= 18) {
    std::uint64_t step = 1;
    for (int i = 0; i < std::min(power, 18); ++i) step *= 10;
    twice = twice / step;
  }
  // ⌊(⌊2x⌋ + 1) ÷ 2⌋ is x rounded half up; ⌊⌊2x⌋ ÷ 2⌋ is x cut down.
  const Uint128 result = round_half ? (twice + 1) / 2 : twice / 2;
  if (result.high() != 0) return std::nullopt;
  return result.low();
}

// A twelfth (or with `per` 1, the whole) of `base` × `share`, rounded to the
// currency's smallest unit; kOutOfRange naming `entry` beyond the range.
Currency MonthlyShare(Currency base, const TypedRate& share, std::uint64_t per, std::int64_t unit,
                      Entry entry) {
  if (base <= Currency() || share.digits == 0 || share.negative) return {};
  const auto unsigned_unit = static_cast<std::uint64_t>(unit);
  // Base counts ÷ (per × unit) is the month's figure in smallest units, rounded once here;
  // multiplying by the unit turns it back into counts. With two decimals, 1,800 a year becomes
  // 150.00 a month, and 320,000 at 0.5% becomes 133.33.
  const std::optional<std::uint64_t> units =
      Scaled(static_cast<std::uint64_t>(base.count()), share, per * unsigned_unit, true);
  if (!units || *units > static_cast<std::uint64_t>(RangeInUnits(unit).most))
    ThrowError(ErrorCode::kOutOfRange, entry, base.ToPlainDecimal());
  return Currency::FromCount(static_cast<std::int64_t>(*units * unsigned_unit));
}

// The balance at or below which mortgage insurance ends, in counts; none
// where no home value or no end is set.
std::optional<Currency> InsuredDownTo(const HomeCosts& costs) {
  if (!costs.home_value || costs.mortgage_insurance_end.never) return std::nullopt;
  // Cut down, not rounded: balances are whole counts, so one is at or below an exact limit of
  // 100.7 just when it is at or below 100. Rounding up would let a balance of 101 end the
  // insurance early. The home value must not be negative.
  const std::optional<std::uint64_t> limit = Scaled(static_cast<std::uint64_t>(costs.home_value->count()),
                                                    costs.mortgage_insurance_end.ratio, 1, false);
  // A ratio so large that the limit leaves the range covers any balance: with Max() the insurance
  // is never charged.
  if (!limit || *limit > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    return Currency::Max();
  return Currency::FromCount(static_cast<std::int64_t>(*limit));
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool SaysNever(std::string_view text) {
  text = Trimmed(text);
  if (text.size() != 5) return false;
  for (std::size_t i = 0; i < 5; ++i)
    if ((text[i] | 0x20) != "never"[i]) return false;
  return true;
}

// A percent sign as the locales write one: "%", the Arabic "٪", the full-width "％".
bool HasPercentSign(std::string_view text) {
  return text.find('%') != std::string_view::npos || text.find("\u066A") != std::string_view::npos ||
         text.find("\uFF05") != std::string_view::npos;
}

Currency ReadMoney(std::string_view text, const Locale& locale, Entry entry) {
  const Currency amount = ParseCurrency(text, locale, entry);
  if (amount < Currency()) ThrowError(ErrorCode::kBelowZero, entry, text);
  return amount;
}

// A share as the annual rate reads, as a fraction.
TypedRate ReadShare(std::string_view text, const Locale& locale, Entry entry) {
  const TypedRate share = ReadRateAsTyped(text, locale, entry).decimal.AsFraction();
  if (share.negative) ThrowError(ErrorCode::kBelowZero, entry, text);
  return share;
}

PropertyTax ReadPropertyTax(std::string_view text, const Locale& locale, bool has_home_value) {
  constexpr Entry kEntry = Entry::kPropertyTax;
  // The percent sign alone decides: "1.2%" is a share of the home value, "4800" an amount a year.
  if (!HasPercentSign(text)) return {ReadMoney(text, locale, kEntry), std::nullopt};
  const TypedRate share = ReadShare(text, locale, kEntry);
  if (!has_home_value) ThrowError(ErrorCode::kNeedsHomeValue, kEntry, text);
  return {Currency(), share};
}

// Reads one field at a time and notes a CalculationError as that field's fault, so that the fields
// after it are still read. It keeps a reference to the locale, which must outlive it.
class FieldReader {
 public:
  explicit FieldReader(const Locale& locale) : locale_(locale) {}

  // The field's value, or none where it is blank or at fault.
  template <typename Read>
  auto Field(const std::string& text, HomeCostField field, const Read& read)
      -> std::optional<decltype(read(std::string_view()))> {
    if (IsBlank(text)) return std::nullopt;
    try {
      return read(std::string_view(text));
    } catch (const CalculationError& error) {
      read_.faults.push_back({field, error.what()});
      return std::nullopt;
    }
  }

  const Locale& locale() const { return locale_; }
  HomeCostsRead& read() { return read_; }

 private:
  const Locale& locale_;
  HomeCostsRead read_;
};

}  // namespace

HomeCostsRead ReadHomeCosts(const HomeCostTexts& texts, const Locale& locale) {
  FieldReader reader(locale);
  HomeCosts& costs = reader.read().costs;
  const auto money = [&](Entry entry) {
    return [&locale, entry](std::string_view text) { return ReadMoney(text, locale, entry); };
  };
  costs.home_value = reader.Field(texts.home_value, HomeCostField::kHomeValue, [&](std::string_view text) {
    const Currency value = ParseCurrency(text, locale, Entry::kHomeValue);
    if (value <= Currency()) ThrowError(ErrorCode::kNotAboveZero, Entry::kHomeValue, text);
    return value;
  });
  // A share of a home value at fault is not blamed on the tax as well.
  const bool has_home_value = costs.home_value || !IsBlank(texts.home_value);
  // Needs the home value read first. A percentage beside a blank home value is a fault; beside a
  // faulty one it is kept, and only the home value is reported.
  costs.property_tax =
      reader.Field(texts.property_tax, HomeCostField::kPropertyTax,
                   [&](std::string_view text) { return ReadPropertyTax(text, locale, has_home_value); });
  costs.insurance = reader.Field(texts.insurance, HomeCostField::kInsurance, money(Entry::kHomeInsurance));
  costs.service_charge =
      reader.Field(texts.service_charge, HomeCostField::kServiceCharge, money(Entry::kServiceCharge));
  costs.mortgage_insurance =
      reader.Field(texts.mortgage_insurance, HomeCostField::kMortgageInsurance,
                   [&](std::string_view text) { return ReadShare(text, locale, Entry::kMortgageInsurance); });
  const std::optional<MortgageInsuranceEnd> end = reader.Field(
      texts.mortgage_insurance_end, HomeCostField::kMortgageInsuranceEnd, [&](std::string_view text) {
        if (SaysNever(text)) return MortgageInsuranceEnd::Never();
        return MortgageInsuranceEnd{false, ReadShare(text, locale, Entry::kMortgageInsuranceEnd)};
      });
  // A blank or faulty end leaves the value HomeCosts starts with.
  if (end) costs.mortgage_insurance_end = *end;
  return std::move(reader.read());
}

MonthlyHomeCosts MonthlyCosts(const HomeCosts& costs, Currency amount, int currency_digits) {
  const std::int64_t unit = CountsPerMinorUnit(currency_digits);
  MonthlyHomeCosts monthly;
  if (costs.property_tax) {
    const PropertyTax& tax = *costs.property_tax;
    monthly.property_tax = tax.share ? MonthlyShare(costs.home_value.value_or(Currency()), *tax.share, 12,
                                                    unit, Entry::kPropertyTax)
                                     : MonthlyShare(tax.amount, kWhole, 12, unit, Entry::kPropertyTax);
  }
  if (costs.insurance)
    monthly.insurance = MonthlyShare(*costs.insurance, kWhole, 12, unit, Entry::kHomeInsurance);
  // Already a monthly figure, so it is divided by 1 and only rounded.
  if (costs.service_charge)
    monthly.service_charge = MonthlyShare(*costs.service_charge, kWhole, 1, unit, Entry::kServiceCharge);
  // Worked out from the amount passed in, not from the falling balance, so it is the same each
  // month until it stops.
  if (costs.mortgage_insurance)
    monthly.mortgage_insurance =
        MonthlyShare(amount, *costs.mortgage_insurance, 12, unit, Entry::kMortgageInsurance);
  // Each figure is in range; their sum, which every row pays, is checked here once.
  FigureInRange(ErrorCode::kScheduleOutOfRange, Entry::kNone, "the monthly home costs",
                [&] { return monthly.Sum(); });
  return monthly;
}

HomeCostRow HomeCostSchedule::Row(const ScheduleRow& row, std::size_t index) const {
  HomeCostRow costs_of_row{monthly, {}};
  // index counts from 0: with 25 insured payments, rows 0 to 24 pay the insurance and row 25 is
  // the first without.
  if (index >= static_cast<std::size_t>(insured_payments)) costs_of_row.costs.mortgage_insurance = Currency();
  costs_of_row.total = row.payment + row.extra + costs_of_row.costs.Sum();
  return costs_of_row;
}

HomeCostSchedule ComputeHomeCosts(const HomeCosts& costs, const PaymentSchedule& schedule) {
  HomeCostSchedule result;
  result.costs = costs;
  result.monthly = MonthlyCosts(costs, schedule.opening_balance, schedule.currency_digits);
  const std::vector<ScheduleRow>& rows = schedule.rows;
  const auto payments = static_cast<std::int32_t>(rows.size());

  if (costs.mortgage_insurance) {
    const std::optional<Currency> down_to = InsuredDownTo(costs);
    if (!down_to) {
      result.course = MortgageInsuranceCourse::kToTheEnd;
      result.insured_payments = payments;
    } else if (schedule.opening_balance <= *down_to) {
      result.course = MortgageInsuranceCourse::kNotCharged;
    } else {
      // The balance falls to 0 with the last payment, at or below any limit.
      result.course = MortgageInsuranceCourse::kEnds;
      result.insured_payments = payments;
      // Each balance is the one after its payment, so the payment that brings it to the limit
      // still carries insurance. 78% of 400,000 is 312,000; if the first balance at or below that
      // is at i = 24, there are 25 insured payments.
      for (std::int32_t i = 0; i < payments; ++i) {
        if (rows[static_cast<std::size_t>(i)].balance <= *down_to) {
          result.insured_payments = i + 1;
          break;
        }
      }
    }
  }

  // Each total is a monthly figure times the payments that pay it.
  const auto times = [](Currency monthly, std::int32_t count, std::string_view figure) {
    return FigureInRange(ErrorCode::kScheduleOutOfRange, Entry::kNone, figure, [&] {
      // Multiplied in 128 bits and compared before narrowing. The casts rely on monthly figures
      // being zero or more, as MonthlyShare() gives them.
      const Uint128 product =
          Uint128::Product(static_cast<std::uint64_t>(monthly.count()), static_cast<std::uint64_t>(count));
      if (product > Uint128(static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())))
        ThrowError(ErrorCode::kOutOfRange, Entry::kNone);
      return Currency::FromCount(static_cast<std::int64_t>(product.low()));
    });
  };
  MonthlyHomeCosts& totals = result.totals.costs;
  totals.property_tax = times(result.monthly.property_tax, payments, "the total property tax");
  totals.insurance = times(result.monthly.insurance, payments, "the total home insurance");
  totals.service_charge = times(result.monthly.service_charge, payments, "the total service charge");
  // The rounded monthly figure is what is multiplied, so the total equals the sum of the rows:
  // 133.33 × 25 is 3,333.25.
  totals.mortgage_insurance =
      times(result.monthly.mortgage_insurance, result.insured_payments, "the total mortgage insurance");
  result.totals.total =
      FigureInRange(ErrorCode::kScheduleOutOfRange, Entry::kNone, "the total with home costs",
                    [&] { return schedule.totals.total_paid + totals.Sum(); });

  if (costs.home_value) {
    result.down_payment = FigureInRange(ErrorCode::kScheduleOutOfRange, Entry::kHomeValue, "the down payment",
                                        [&] { return *costs.home_value - schedule.terms.amount; });
    // The home value has to be above zero here, which ReadHomeCosts() makes sure of for values it
    // reads.
    result.loan_to_value = CurrencyToDouble(schedule.terms.amount) / CurrencyToDouble(*costs.home_value);
  }
  return result;
}

std::vector<HomeCostRow> HomeCostYears(const HomeCostSchedule& costs, const PaymentSchedule& schedule,
                                       YearGrouping grouping) {
  std::vector<HomeCostRow> years;
  std::int32_t year = 0;
  bool first = true;
  const int payments_a_year = PaymentsAYear(schedule.frequency);
  try {
    // The rows come in date order, so a year's rows are next to each other.
    for (std::size_t i = 0; i < schedule.rows.size(); ++i) {
      const ScheduleRow& row = schedule.rows[i];
      const std::int32_t of_row =
          grouping == YearGrouping::kCalendarYear ? row.date.year : YearOfPayment(row.month, payments_a_year);
      // The flag opens an entry for the first row whatever its year number is, so years.back()
      // below always has an element.
      if (first || of_row != year) years.emplace_back();
      first = false;
      // Set before the sums, so that the handler below names the year whose sum left the range.
      year = of_row;
      const HomeCostRow costs_of_row = costs.Row(row, i);
      HomeCostRow& sum = years.back();
      sum.costs.property_tax += costs_of_row.costs.property_tax;
      sum.costs.insurance += costs_of_row.costs.insurance;
      sum.costs.service_charge += costs_of_row.costs.service_charge;
      sum.costs.mortgage_insurance += costs_of_row.costs.mortgage_insurance;
      sum.total += costs_of_row.total;
    }
  } catch (const CalculationError& error) {
    if (error.code() != ErrorCode::kOutOfRange) throw;
    ThrowError(ErrorCode::kScheduleOutOfRange, Entry::kNone,
               "the home costs of year " + std::to_string(year));
  }
  return years;
}

CostBesidePayment CostsBeside(const HomeCosts& costs, int currency_digits) {
  // Holds its own copy of the costs, so the function can outlive the caller's HomeCosts. The limit
  // does not depend on the amount and is worked out once.
  return [costs, currency_digits, down_to = InsuredDownTo(costs)](Currency amount) {
    MonthlyHomeCosts monthly = MonthlyCosts(costs, amount, currency_digits);
    // The same test as for kNotCharged in ComputeHomeCosts(). It makes the sum jump where the
    // amount passes the limit: with a home value of 400,000, an end at 78% and insurance of 0.5%,
    // a loan of 312,000 carries none and one just above it about 130 a month.
    if (down_to && amount <= *down_to) monthly.mortgage_insurance = Currency();
    return monthly.Sum();
  };
}

}  // namespace veltrane
