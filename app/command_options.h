// The command line's options in one table: each option's names, its value,
// its help, whether it may be given again, and the rules of what it goes
// with. The parser (app/option_parser.h), --help (app/help_text.h) and the
// check of the rules (app/command_line.cpp) all read it.
//
// An option is added here: its id in Option and its row in kOptions, at the
// same place in both (--help lists them in that order, and a static_assert
// keeps the two in step), with its rules; then its value is read where the
// command runs, options.Value(Option::kFrequency) in app/command_line.cpp.
// The man page (packaging/veltrane.1) documents each option --help lists.
//
//   {Option::kKeep, "keep", "", "years", kOnce, kNotATerm, "With --apr, ...", {}, {{Option::kApr}}}
//     --keep <years>, given at most once, a misuse without --apr:
//     "veltrane: --keep goes with --apr"
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace veltrane::app {

// In the order --help lists them; MisusedTogether (app/command_line.cpp) checks their rules in
// an order of its own, which the options it does not name follow in this one.
enum class Option : std::uint8_t {
  kAmount,
  kRate,
  kYears,
  kFrequency,
  kSchedule,
  kCsv,
  kYearly,
  kFees,
  kMonthlyFee,
  kApr,
  kFirstPayment,
  kLowerPayment,
  kKeep,
  kPayment,
  kHelp,
  kVersion,
  kExtraMonthly,
  kExtraYearly,
  kExtraOnce,
  kHomeValue,
  kPropertyTax,
  kInsurance,
  kServiceCharge,
  kMortgageInsurance,
  kMortgageInsuranceUntil,
  kCount  // not an option: how many there are
};
inline constexpr std::size_t kOptionCount = static_cast<std::size_t>(Option::kCount);

// A set of options, as a rule names them: a bit each.
static_assert(kOptionCount < 32);
class OptionSet {
 public:
  constexpr OptionSet() = default;
  constexpr OptionSet(std::initializer_list<Option> options) {
    for (Option option : options) bits_ |= Bit(option);
  }
  // Every option but `options`.
  static constexpr OptionSet AllBut(std::initializer_list<Option> options) {
    OptionSet set;
    set.bits_ = ((std::uint32_t{1} << kOptionCount) - 1) & ~OptionSet(options).bits_;
    return set;
  }
  constexpr bool Has(Option option) const { return (bits_ & Bit(option)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }

 private:
  static constexpr std::uint32_t Bit(Option option) {
    return std::uint32_t{1} << static_cast<unsigned>(option);
  }
  std::uint32_t bits_ = 0;
};

// How a rule's sentence names the options it is about.
enum class Naming : std::uint8_t {
  kAll,         // "--yearly excludes --fees, --monthly-fee and --apr"
  kTheOneGiven  // "--payment excludes --csv"
};

// A rule of an option's, broken where the option is given with (excludes)
// or without (goes with) any of `others`. The sentence is made from the
// names unless `sentence` gives it.
struct OptionRule {
  OptionSet others;
  std::string_view sentence = {};
  Naming naming = Naming::kAll;
};

enum Repeat : bool { kOnce = false, kRepeatable = true };
// Whether the option is one of the loan's three terms, which a loan needs
// all of and --payment exactly two of.
enum LoanTerm : bool { kNotATerm = false, kATerm = true };

struct OptionRow {
  Option id;
  const char* name;        // "amount": --amount, and -amount
  const char* letter;      // "h": also -h; "" for none
  const char* value_name;  // "amount": --amount <amount>; "" for a flag
  Repeat repeat;
  LoanTerm term;
  std::string_view description;
  OptionRule excludes = {};   // "--apr excludes --schedule and --csv"
  OptionRule goes_with = {};  // "--yearly goes with --schedule or --csv"

  constexpr bool TakesValue() const { return *value_name != '\0'; }
};

namespace options_detail {
// What the extras, which make a plan's schedule, have in common.
inline constexpr OptionRule kNotWithAnOffer{{Option::kFees, Option::kMonthlyFee, Option::kApr}};
inline constexpr OptionRule kWithASchedule{{Option::kSchedule, Option::kCsv}};
inline constexpr OptionRule kFeesCount{{Option::kApr, Option::kSchedule},
                                       "--fees and --monthly-fee count only with --apr or --schedule"};
// What the home costs, which go with the payment alone, a schedule or --payment, do not go with.
inline constexpr OptionRule kNotWithHomeCosts{
    {Option::kFees, Option::kMonthlyFee, Option::kApr, Option::kKeep}};
}  // namespace options_detail

inline constexpr std::array<OptionRow, kOptionCount> kOptions = {{
    {Option::kAmount, "amount", "", "amount", kOnce, kATerm,
     "The loan amount, as the numeric locale writes numbers, or as money."},
    {Option::kRate, "rate", "", "rate", kOnce, kATerm,
     "The annual interest rate: a percentage above 1 (6 is 6 %), a fraction of 1 or less (0.06)."},
    {Option::kYears, "years", "", "years", kOnce, kATerm, "The term in years, twelve payments a year."},
    {Option::kFrequency, "frequency", "", "frequency", kOnce, kNotATerm,
     "How often the loan is paid: monthly (the default), twice-monthly, biweekly, weekly, quarterly, "
     "yearly, accelerated-biweekly or accelerated-weekly. Each payment's interest is the annual rate "
     "divided by the payments a year (24, 26, 52, 4, 1), whatever the time between payments; the level "
     "payment is the annuity's over the years times the payments a year. The accelerated forms pay the "
     "monthly payment halved every two weeks or quartered every week until the balance clears. Dates: "
     "every 7 or 14 days from the first payment; twice a month on its day and 15 days later (the 15th "
     "and the 30th or the month's last day); every 3 or 12 months. Alone, the payment is written with "
     "its period (\"$276.58 every two weeks\"); the CSV's first column is then Payment. With --apr, "
     "the APR is the payments a year times the rate a payment, the APRC that rate compounded as often, "
     "and a --monthly-fee comes with each payment."},
    {Option::kSchedule,
     "schedule",
     "",
     "",
     kOnce,
     kNotATerm,
     "Write the payment schedule as a table instead of the payment: the summary (with extras, what they "
     "save and the payoff date), then a row a payment with its date.",
     {{Option::kCsv}, "--schedule and --csv exclude each other"}},
    {Option::kCsv, "csv", "", "", kOnce, kNotATerm,
     "Write the payment schedule as CSV, as the window saves it: the columns Month, Date, Year, Payment, "
     "Extra, Interest, Principal and Balance, the money columns named with the currency's code, dates as "
     "2027-01-31."},
    {Option::kYearly, "yearly", "", "", kOnce, kNotATerm,
     "With --schedule or --csv, write the schedule by calendar year, as the payments' dates fall (what a "
     "tax statement counts), instead of a row a payment: each year's number of payments, its interest, "
     "principal and extras, and the balance at its end. The CSV's columns are Year, Payments, Interest, "
     "Principal, Extra and Balance, then with home costs a column for each cost given and Total.",
     options_detail::kNotWithAnOffer, options_detail::kWithASchedule},
    // An offer: the loan with its fees, and the rates that compare it with others.
    {Option::kFees,
     "fees",
     "",
     "amount",
     kOnce,
     kNotATerm,
     "The upfront fee (points, arrangement and broker fees), paid when the loan is made; as the amount "
     "reads. 0 unless given.",
     {},
     options_detail::kFeesCount},
    {Option::kMonthlyFee,
     "monthly-fee",
     "",
     "amount",
     kOnce,
     kNotATerm,
     "A fee added to each monthly payment; as the amount reads. 0 unless given.",
     {},
     options_detail::kFeesCount},
    {Option::kApr,
     "apr",
     "",
     "",
     kOnce,
     kNotATerm,
     "Write the annual percentage rate (APR, 12 times the monthly rate) and the annual percentage rate of "
     "charge (APRC, the monthly rate compounded) of the loan with its fees, instead of the payment.",
     {{Option::kSchedule, Option::kCsv}}},
    {Option::kFirstPayment,
     "first-payment",
     "",
     "date",
     kOnce,
     kNotATerm,
     "The schedule's first payment date, YYYY-MM-DD (2027-01-31); each later payment falls a month after "
     "the one before, on the same day or on the month's last day. Interest is a twelfth of the annual "
     "rate each month, whatever the month's length. Default: the first day of next month.",
     {},
     {{Option::kSchedule, Option::kCsv, Option::kHomeValue, Option::kPropertyTax, Option::kInsurance,
       Option::kServiceCharge, Option::kMortgageInsurance},
      "--first-payment goes with --schedule or --csv, or the home costs"}},
    {Option::kLowerPayment, "lower-payment", "", "", kOnce, kNotATerm,
     "Extras lower the monthly payment, computed again after each one for the balance left over the "
     "term's payments left, instead of shortening the term.",
     options_detail::kNotWithAnOffer, options_detail::kWithASchedule},
    {Option::kKeep,
     "keep",
     "",
     "years",
     kOnce,
     kNotATerm,
     "With --apr, also write what keeping the loan YEARS and then repaying it costs: the fees and interest "
     "paid by then (--keep 7: \"Cost over 7 years\"). As long as the term or longer is the whole term: "
     "\"Cost over the whole term\".",
     {},
     {{Option::kApr}}},
    // The question turned around: what a monthly payment buys.
    {Option::kPayment,
     "payment",
     "",
     "amount",
     kOnce,
     kNotATerm,
     "A monthly payment, as the amount reads, with exactly two of --amount, --rate and --years: writes "
     "the third instead of the payment. The loan amount is the largest whose payment is at most this one "
     "(--payment 1970.30 --rate 6.25 --years 30 writes \"Loan amount $320,001.60\"); the term is how long "
     "this payment a month takes to repay the amount, the last payment smaller (\"Term 21 years (252 "
     "payments, the last $125.15)\"); the annual rate is the one at which it repays the amount over the "
     "years, to three decimals (\"Annual rate 6.250%\").",
     {OptionSet::AllBut({Option::kAmount, Option::kRate, Option::kYears, Option::kPayment, Option::kHelp,
                         Option::kVersion, Option::kHomeValue, Option::kPropertyTax, Option::kInsurance,
                         Option::kServiceCharge, Option::kMortgageInsurance,
                         Option::kMortgageInsuranceUntil}),
      {},
      Naming::kTheOneGiven}},
    {Option::kHelp, "help", "h", "", kOnce, kNotATerm, "Show this help and exit."},
    {Option::kVersion, "version", "v", "", kOnce, kNotATerm, "Show the program's version and exit."},
    {Option::kExtraMonthly, "extra-monthly", "", "amount[@start]", kRepeatable, kNotATerm,
     "An extra paid with every payment from START on, START a payment's number or its month YYYY-MM "
     "(from payment 1 when left out): --extra-monthly 200, --extra-monthly 200@2028-01. May be given "
     "more than once.",
     options_detail::kNotWithAnOffer, options_detail::kWithASchedule},
    {Option::kExtraYearly, "extra-yearly", "", "amount[@start]", kRepeatable, kNotATerm,
     "An extra paid with payment START and every twelfth payment after it (from payment 12 when left "
     "out): --extra-yearly 1000@12. May be given more than once.",
     options_detail::kNotWithAnOffer, options_detail::kWithASchedule},
    {Option::kExtraOnce, "extra", "", "amount@start", kRepeatable, kNotATerm,
     "An extra paid once, with payment START: --extra 10000@2030-06. May be given more than once.",
     options_detail::kNotWithAnOffer, options_detail::kWithASchedule},
    // What a home costs each month beside the payment.
    {Option::kHomeValue, "home-value", "", "amount", kOnce, kNotATerm,
     "The home's value (its price), as the amount reads: gives the down payment, the loan-to-value and "
     "where mortgage insurance ends.",
     options_detail::kNotWithHomeCosts},
    {Option::kPropertyTax, "property-tax", "", "amount|percent%", kOnce, kNotATerm,
     "The property tax a year: an amount, or with a percent sign a share of the home value (1.2%). A "
     "twelfth of it is paid each month.",
     options_detail::kNotWithHomeCosts},
    {Option::kInsurance, "insurance", "", "amount", kOnce, kNotATerm,
     "The home insurance a year, as the amount reads; a twelfth of it is paid each month.",
     options_detail::kNotWithHomeCosts},
    {Option::kServiceCharge, "service-charge", "", "amount", kOnce, kNotATerm,
     "Service charges a month (HOA, condominium, ground rent), as the amount reads.",
     options_detail::kNotWithHomeCosts},
    {Option::kMortgageInsurance, "mortgage-insurance", "", "percent%", kOnce, kNotATerm,
     "Mortgage insurance a year, a share of the loan amount (0.5%); a twelfth of it is paid each month "
     "until it ends.",
     options_detail::kNotWithHomeCosts},
    {Option::kMortgageInsuranceUntil,
     "mortgage-insurance-until",
     "",
     "percent%|never",
     kOnce,
     kNotATerm,
     "The loan-to-value at which mortgage insurance ends: with the payment after which the balance is at "
     "most this share of the home value, or never. Default: 78%. Without --home-value it runs to the "
     "last payment.",
     options_detail::kNotWithHomeCosts,
     {{Option::kMortgageInsurance}}},
}};

// Each row where its id says.
static_assert([] {
  for (std::size_t i = 0; i < kOptions.size(); ++i)
    if (static_cast<std::size_t>(kOptions[i].id) != i) return false;
  return true;
}());

constexpr const OptionRow& RowOf(Option option) { return kOptions[static_cast<std::size_t>(option)]; }

}  // namespace veltrane::app
