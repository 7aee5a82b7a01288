#include "app/command_line.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/command_options.h"
#include "app/display_check.h"
#include "app/help_text.h"
#include "app/launch_arguments.h"
#include "app/option_parser.h"
#include "app/user_locale.h"
#include "calc/date.h"
#include "calc/error.h"
#include "calc/frequency.h"
#include "calc/home_cost_presentation.h"
#include "calc/home_costs.h"
#include "calc/messages.h"
#include "calc/number_format.h"
#include "calc/offer.h"
#include "calc/offer_presentation.h"
#include "calc/payment.h"
#include "calc/plan.h"
#include "calc/plan_presentation.h"
#include "calc/schedule.h"
#include "calc/schedule_presentation.h"
#include "calc/solution_text.h"
#include "calc/solve.h"
#include "calc/utf8.h"
#include "packaging/app_version.h"

namespace veltrane::app {
namespace {

constexpr char kUsageLines[] =
    "Usage: veltrane --amount AMOUNT --rate RATE --years YEARS [--schedule | --csv]\n"
    "                [--frequency FREQUENCY]\n"
    "                [--yearly] [--first-payment YYYY-MM-DD] [--lower-payment]\n"
    "                [--extra-monthly AMOUNT[@START]]... [--extra AMOUNT@START]...\n"
    "                [--extra-yearly AMOUNT[@START]]...\n"
    "       veltrane --amount AMOUNT --rate RATE --years YEARS [--fees AMOUNT]\n"
    "                [--monthly-fee AMOUNT]\n"
    "                [--frequency FREQUENCY]\n"
    "                (--apr [--keep YEARS] | --schedule [--first-payment YYYY-MM-DD])\n"
    "       veltrane --payment AMOUNT (two of --amount AMOUNT, --rate RATE,\n"
    "                --years YEARS)\n"
    "       Home costs, with the payment alone, --schedule, --csv or --payment:\n"
    "                [--home-value AMOUNT] [--property-tax AMOUNT|PERCENT%]\n"
    "                [--insurance AMOUNT] [--service-charge AMOUNT]\n"
    "                [--mortgage-insurance PERCENT% [--mortgage-insurance-until PERCENT%|never]]\n"
    "       veltrane --help | --version\n"
    "       veltrane [Qt option...]\n";

// What --help writes between the usage and the options.
constexpr char kDescription[] =
    "Computes the monthly payment of a fixed-rate loan and writes it as money in the\n"
    "user's locale. Without options, opens the window; Qt's own options, such as\n"
    "-platform, then reach Qt.\n"
    "\n"
    "Two offers compared, the second with 4,000 of points:\n"
    "  for offer in \"6.5 0\" \"6.1 4000\"; do\n"
    "    set -- $offer\n"
    "    printf '%s%% with %s upfront: ' \"$1\" \"$2\"\n"
    "    veltrane --amount 300000 --rate \"$1\" --years 30 --fees \"$2\" --apr | paste -sd ' '\n"
    "  done";

// `what` comes without the program's name and without a newline, as both are added here. The
// output stays empty, so a script that reads stdout never takes a usage text for a result.
CommandOutcome Misuse(const std::string& what) {
  return {kMisused, {}, "veltrane: " + what + "\n" + kUsageLines + "Try 'veltrane --help' for more.\n"};
}

// The plan the options give, the extras in the order their options were
// given within each kind. Throws CalculationError for a field that does not read.
LoanPlan ReadPlan(const ParsedOptions& options, const Locale& locale, Date first_payment,
                  Frequency frequency) {
  LoanPlan plan;
  plan.frequency = frequency;
  plan.first_payment = first_payment;
  plan.effect = options.Given(Option::kLowerPayment) ? ExtraEffect::kLowerPayment : ExtraEffect::kShorterTerm;
  constexpr std::pair<Option, ExtraKind> kKinds[] = {{Option::kExtraMonthly, ExtraKind::kEveryMonth},
                                                     {Option::kExtraYearly, ExtraKind::kEveryYear},
                                                     {Option::kExtraOnce, ExtraKind::kOnce}};
  for (const auto& [option, kind] : kKinds) {
    for (const std::string& text : options.Values(option)) {
      const std::size_t at = text.find('@');
      ExtraPayment extra;
      extra.kind = kind;
      extra.amount = ReadExtraAmount(std::string_view(text).substr(0, at), locale, AmountEntry(kind));
      extra.start = at == std::string::npos
                        ? DefaultStart(kind, frequency)
                        : ReadPaymentRef(std::string_view(text).substr(at + 1), locale, StartEntry(kind));
      plan.extras.push_back(extra);
    }
  }
  return plan;
}

// The home cost options, in the fields' order.
constexpr Option kHomeCostOptions[] = {Option::kHomeValue,         Option::kPropertyTax,
                                       Option::kInsurance,         Option::kServiceCharge,
                                       Option::kMortgageInsurance, Option::kMortgageInsuranceUntil};

bool HomeCostsGiven(const ParsedOptions& options) {
  for (Option option : kHomeCostOptions)
    if (options.Given(option)) return true;
  return false;
}

// The home costs the options give, every field at fault among its faults.
HomeCostsRead ReadHomeCostOptions(const ParsedOptions& options, const Locale& locale) {
  return ReadHomeCosts(
      {options.Value(Option::kHomeValue), options.Value(Option::kPropertyTax),
       options.Value(Option::kInsurance), options.Value(Option::kServiceCharge),
       options.Value(Option::kMortgageInsurance), options.Value(Option::kMortgageInsuranceUntil)},
      locale);
}

// The first home cost's field at fault, as the command fails with it.
CommandOutcome HomeCostFault(const HomeCostsRead& read) {
  return {kFailed, {}, read.faults.front().message + "\n"};
}

// "--fees, --monthly-fee and --apr": the options of `set` in the table's
// order, the last two joined by `last_joint`.
std::string NamesOf(OptionSet set, std::string_view last_joint) {
  std::vector<std::string> names;
  for (const OptionRow& row : kOptions)
    if (set.Has(row.id)) names.push_back(std::string("--") + row.name);
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " " + std::string(last_joint) + " " : ", ";
    text += names[i];
  }
  return text;
}

// The options in `first`'s order, then the others in the table's: an option
// added to the table is checked, and named, after those the command line
// has always checked first.
std::vector<Option> InCheckOrder(std::initializer_list<Option> first) {
  std::vector<Option> order(first);
  for (const OptionRow& row : kOptions)
    if (std::find(order.begin(), order.end(), row.id) == order.end()) order.push_back(row.id);
  return order;
}

// Where `rule` of `row`'s is broken, what is wrong: with `with` true, that an
// option it excludes is given (the first given in `order`); with it false,
// that none it goes with is.
std::string BrokenRule(const OptionRow& row, const OptionRule& rule, bool with, const ParsedOptions& options,
                       const std::vector<Option>& order) {
  if (rule.others.Empty()) return {};
  const auto given = std::find_if(order.begin(), order.end(), [&](Option other) {
    return rule.others.Has(other) && options.Given(other);
  });
  if ((given != order.end()) != with) return {};
  if (!rule.sentence.empty()) return std::string(rule.sentence);
  const std::string name = std::string("--") + row.name;
  if (!with) return name + " goes with " + NamesOf(rule.others, "or");
  if (rule.naming == Naming::kTheOneGiven) return name + " excludes --" + RowOf(*given).name;
  return name + " excludes " + NamesOf(rule.others, "and");
}

// What is wrong with how the options go together, or nothing. An option
// that asks a question of its own (--payment, whose exclusions name the
// option given) first, with the terms it takes; then each option's rules,
// what it excludes and then what it goes with, in the order below, which
// decides the message where more than one rule is broken: what is written
// (the schedule, the offer) first, then that the loan has all three terms
// (where the order reaches --amount), then the plan's.
std::string MisusedTogether(const ParsedOptions& options) {
  static const std::vector<Option> kPaymentExcludesFirst =
      InCheckOrder({Option::kSchedule, Option::kCsv, Option::kYearly, Option::kApr, Option::kKeep,
                    Option::kFees, Option::kMonthlyFee, Option::kFirstPayment, Option::kLowerPayment});
  static const std::vector<Option> kRulesInOrder =
      InCheckOrder({Option::kSchedule, Option::kApr, Option::kYearly, Option::kKeep, Option::kFees,
                    Option::kMonthlyFee, Option::kAmount, Option::kExtraMonthly, Option::kExtraYearly,
                    Option::kExtraOnce, Option::kLowerPayment, Option::kFirstPayment});
  std::vector<std::string> missing;
  for (const OptionRow& row : kOptions)
    if (row.term == kATerm && !options.Given(row.id)) missing.push_back(std::string("--") + row.name);
  for (const OptionRow& row : kOptions) {
    if (!options.Given(row.id) || row.excludes.naming != Naming::kTheOneGiven) continue;
    if (std::string fault = BrokenRule(row, row.excludes, true, options, kPaymentExcludesFirst);
        !fault.empty())
      return fault;
    if (missing.size() != 1)
      return "--" + std::string(row.name) +
             " goes with exactly two of --amount, --rate and --years, and writes the third";
    return {};
  }
  for (const Option id : kRulesInOrder) {
    const OptionRow& row = RowOf(id);
    if (id == Option::kAmount && !missing.empty()) {
      std::string text = "the loan needs ";
      for (std::size_t i = 0; i < missing.size(); ++i) text += (i > 0 ? ", " : "") + missing[i];
      return text;
    }
    if (!options.Given(id)) continue;
    for (const bool excludes : {true, false})
      if (std::string fault =
              BrokenRule(row, excludes ? row.excludes : row.goes_with, excludes, options, kRulesInOrder);
          !fault.empty())
        return fault;
  }
  for (const std::string& value : options.Values(Option::kExtraOnce))
    if (value.find('@') == std::string::npos)
      return "--extra " + Quoted(value) +
             " names no payment: write AMOUNT@START, as in --extra 10000@2030-06";
  // Home costs are twelfths of a year's, beside monthly payments alone.
  if (HomeCostsGiven(options) && options.Given(Option::kFrequency) &&
      FrequencyOfOption(options.Value(Option::kFrequency)) != Frequency::kMonthly)
    return "the home costs go with monthly payments alone: --frequency " +
           Quoted(options.Value(Option::kFrequency)) + " excludes them";
  if (options.Given(Option::kFrequency) && !FrequencyOfOption(options.Value(Option::kFrequency))) {
    std::vector<std::string> names;
    for (const Frequency known : kFrequencies) names.emplace_back(FrequencyOption(known));
    return "--frequency " + Quoted(options.Value(Option::kFrequency)) + " is none of " + Listed(names, "or");
  }
  return {};
}

// `text` without the spaces and tabs around it.
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Where the percentage rule reads a rate typed without a percent sign as a
// fraction of 10 % or more, a line that says so: a "1" meant as one percent
// would otherwise pass as 100 % a year with nothing but a large payment to
// tell. A rate with its sign is at most 0.01 where it is 1 or less ("1%"),
// so none of those from 0.1 to 1 has one.
std::string RateReadingNote(std::string_view typed, const LoanTerms& terms, const Locale& locale) {
  // A fraction is the rate as typed, undivided.
  const double fraction = AnnualRateAsFraction(terms);
  if (fraction != terms.rate_as_typed || !(fraction >= 0.1 && fraction <= 1)) return {};
  const std::string_view written = Trimmed(typed);
  const std::string percent = fraction == 1 ? std::string("one") : std::string(written);
  return "veltrane: the rate " + Quoted(written) + " is read as " + PercentText(fraction, locale) +
         " a year (1 or less is a fraction); for " + percent + " percent write " + std::string(written) +
         "%\n";
}

// The loan with its fees: its two rates, a line each ("APR 6.226%",
// "APRC 6.407%") and, kept a while, what that costs ("Cost over 7 years
// $133,612.19"); or its schedule with the offer's summary.
CommandOutcome OfferOutcome(const OfferTerms& terms, Date first_payment, bool rates_alone,
                            std::int32_t months_kept, const Locale& locale) {
  const Offer offer = ComputeOffer(terms, locale, first_payment);
  const OfferPresentation presentation(offer, locale);
  if (rates_alone) {
    std::vector<SummaryLine> lines = presentation.Rates();
    // Kept as long as the loan runs or longer, the cost is the whole term's
    // and is named so, not "Cost over 31 years" for a loan of 30.
    if (months_kept > 0 && PaymentsWithinMonths(offer, months_kept) >= offer.schedule.totals.payments)
      lines.push_back({std::string(OfferFigureCaption(OfferFigure::kCostOverTerm)),
                       presentation.Text(OfferFigure::kCostOverTerm)});
    else if (months_kept > 0)
      lines.push_back({OfferFigureCaption(OfferFigure::kCostOverKept, months_kept, locale),
                       presentation.Text(OfferFigure::kCostOverKept, months_kept)});
    std::string text;
    for (const SummaryLine& line : lines) text += line.label + " " + line.value + "\n";
    return {kSucceeded, std::move(text), {}};
  }
  return {kSucceeded, ScheduleText(offer.schedule, locale, presentation.Summary()), {}};
}

// What --payment buys, the third of amount, rate and years, on a line:
// "Loan amount $320,001.60", "Term 21 years (252 payments, the last $125.15)",
// "Annual rate 6.250%".
CommandOutcome PaymentOutcome(const ParsedOptions& options, const Locale& locale) {
  const Unknown unknown = !options.Given(Option::kAmount) ? Unknown::kAmount
                          : !options.Given(Option::kRate) ? Unknown::kRate
                                                          : Unknown::kTerm;
  const std::string& rate = options.Value(Option::kRate);
  try {
    const LoanQuestion question =
        ReadLoanQuestion(unknown, options.Value(Option::kPayment), options.Value(Option::kAmount), rate,
                         options.Value(Option::kYears), locale);
    // With home costs the payment is the whole monthly cost: what the amount leaves after them.
    const bool home_costs = HomeCostsGiven(options);
    const HomeCostsRead costs = home_costs ? ReadHomeCostOptions(options, locale) : HomeCostsRead();
    if (!costs.faults.empty()) return HomeCostFault(costs);
    const SummaryLine answer =
        home_costs ? SolutionLine(SolveAmount(question.payment, question.terms, locale,
                                              CostsBeside(costs.costs, locale.currency_digits())),
                                  locale)
                   : SolutionLine(Solve(question, locale), locale);
    return {kSucceeded, answer.label + " " + answer.value + "\n",
            unknown == Unknown::kRate ? std::string() : RateReadingNote(rate, question.terms, locale)};
  } catch (const CalculationError& error) {
    return {kFailed, {}, std::string(error.what()) + "\n"};
  }
}

// `argument` as UTF-8, each byte that is not part of a well-formed sequence
// read as U+FFFD, as the window's toolkit reads an argument.
std::string WellFormedUtf8(const std::string& argument) {
  if (DecodeUtf8(argument)) return argument;
  return EncodeUtf8(DecodeUtf8Lenient(argument));
}

// Writes all of `text` to `stream` as plain text (MakePlainText, in place:
// the window's direction marks left out); false where it could not be written.
bool WriteAll(std::FILE* stream, std::string& text) {
  MakePlainText(text);
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), stream) != text.size()) return false;
  return std::fflush(stream) == 0;
}
bool WriteAll(std::FILE* stream, std::string&& text) { return WriteAll(stream, text); }

// What the options compute: the payment, the offer's rates or schedule, or
// the plan's schedule as a table or CSV, by payment or by year, with the note
// on the rate; or the calculation's message.
CommandOutcome LoanOutcome(const ParsedOptions& options, const Locale& locale, Date today) {
  const bool schedule_asked = options.Given(Option::kSchedule) || options.Given(Option::kCsv);
  const bool offer =
      options.Given(Option::kApr) || options.Given(Option::kFees) || options.Given(Option::kMonthlyFee);
  const std::string& amount = options.Value(Option::kAmount);
  const std::string& rate = options.Value(Option::kRate);
  const std::string& years = options.Value(Option::kYears);
  // Checked with the other misuses: a name given is one of the frequencies'.
  const Frequency frequency =
      options.Given(Option::kFrequency)
          ? FrequencyOfOption(options.Value(Option::kFrequency)).value_or(Frequency::kMonthly)
          : Frequency::kMonthly;
  const bool home_costs = HomeCostsGiven(options);
  try {
    if (!schedule_asked && !offer && !home_costs) {
      // ComputeMonthlyPayment's steps, keeping the rate for its note.
      const LoanTerms terms = ReadLoanTerms(amount, rate, years, locale);
      // A frequency asked for is named after the payment: "$276.58 every two weeks".
      const std::string payment =
          options.Given(Option::kFrequency)
              ? CurrencyText(LevelPayment(terms, frequency, locale.currency_digits()), locale) + " " +
                    std::string(PeriodText(frequency))
              : CurrencyText(MonthlyPayment(terms), locale);
      return {kSucceeded, payment + "\n", RateReadingNote(rate, terms, locale)};
    }
    // The entries first, in their order, then the plan's fields.
    const auto first_payment = [&] {
      return options.Given(Option::kFirstPayment)
                 ? ReadIsoDate(options.Value(Option::kFirstPayment), Entry::kFirstPaymentDate)
                 : FirstPaymentAfter(today);
    };
    if (offer) {
      OfferTerms terms = ReadOfferTerms(amount, rate, years, options.Value(Option::kFees),
                                        options.Value(Option::kMonthlyFee), locale);
      terms.frequency = frequency;
      // A --keep "" is refused rather than read as the whole term: a time was asked for.
      const std::int32_t months_kept =
          options.Given(Option::kKeep)
              ? ReadMonthsKept(options.Value(Option::kKeep), locale, EmptyKept::kRefused)
              : 0;
      CommandOutcome outcome =
          OfferOutcome(terms, first_payment(), options.Given(Option::kApr), months_kept, locale);
      outcome.errors = RateReadingNote(rate, terms.loan, locale);
      return outcome;
    }
    const LoanTerms terms = ReadLoanTerms(amount, rate, years, locale);
    const LoanPlan plan = ReadPlan(options, locale, first_payment(), frequency);
    const HomeCostsRead read = home_costs ? ReadHomeCostOptions(options, locale) : HomeCostsRead();
    if (!read.faults.empty()) return HomeCostFault(read);
    auto planned = std::make_shared<const PlannedSchedule>(ComputePlannedSchedule(terms, plan, locale));
    std::string note = RateReadingNote(rate, terms, locale);
    if (home_costs) {
      const HomeCostPresentation presented(
          std::shared_ptr<const PaymentSchedule>(planned, &planned->with_extras), read.costs, locale);
      if (options.Given(Option::kYearly)) {
        const PaymentSchedule& schedule = planned->with_extras;
        return {kSucceeded,
                options.Given(Option::kCsv)
                    ? ScheduleYearsCsv(schedule, presented.costs(), YearGrouping::kCalendarYear)
                    : ScheduleYearsText(schedule, locale, YearGrouping::kCalendarYear, &presented),
                std::move(note)};
      }
      if (options.Given(Option::kCsv))
        return {kSucceeded, ScheduleCsv(planned->with_extras, presented.costs()), std::move(note)};
      if (!schedule_asked) {
        // The payment, then what the month costs with the home's costs.
        std::string text = CurrencyText(planned->with_extras.totals.level_payment, locale) + "\n";
        for (const SummaryFigureLine& line : presented.MonthlyFigures())
          text += line.label + " " + FigureText(line.figure, locale) + "\n";
        return {kSucceeded, std::move(text), std::move(note)};
      }
      const PlanPresentation plan_presented(planned, plan, locale);
      std::string table = ScheduleText(planned->with_extras, locale,
                                       presented.TextSummary(plan_presented.TextSummary()), &presented);
      if (!table.empty() && table.back() != '\n') table += '\n';
      return {kSucceeded, std::move(table), std::move(note)};
    }
    if (options.Given(Option::kYearly)) {
      const PaymentSchedule& schedule = planned->with_extras;
      return {kSucceeded,
              options.Given(Option::kCsv) ? ScheduleYearsCsv(schedule, YearGrouping::kCalendarYear)
                                          : ScheduleYearsText(schedule, locale, YearGrouping::kCalendarYear),
              std::move(note)};
    }
    if (options.Given(Option::kCsv)) return {kSucceeded, ScheduleCsv(planned->with_extras), std::move(note)};
    std::string table = PlanPresentation(planned, plan, locale).Text();
    if (!table.empty() && table.back() != '\n') table += '\n';
    return {kSucceeded, std::move(table), std::move(note)};
  } catch (const CalculationError& error) {
    // The sentence the window's message box shows, word for word.
    return {kFailed, {}, std::string(error.what()) + "\n"};
  }
}

}  // namespace

CommandOutcome RunCommand(const std::vector<std::string>& arguments, const Locale& locale, Date today) {
  const ParsedOptions options = ParseOptions(arguments);
  if (!options.error.empty()) return Misuse(options.error);
  // Before --help and --version: a stray argument or an option given twice is
  // a misuse whatever else is asked.
  if (!options.positional.empty()) return Misuse("unexpected argument " + Quoted(options.positional.front()));
  for (const OptionRow& row : kOptions)
    if (row.repeat == kOnce && options.Values(row.id).size() > 1)
      return Misuse(std::string("--") + row.name + " is given more than once");
  if (options.Given(Option::kHelp))
    return {kSucceeded,
            std::string(kUsageLines) + "\n" + kDescription + "\n\nOptions:\n" + OptionsHelp(kOptions),
            {}};
  if (options.Given(Option::kVersion))
    return {kSucceeded, std::string(kApplicationName) + " " + kVersionText + "\n", {}};
  if (const std::string misuse = MisusedTogether(options); !misuse.empty()) return Misuse(misuse);
  if (options.Given(Option::kPayment) && options.Given(Option::kAmount) && HomeCostsGiven(options))
    return Misuse("with home costs, --payment solves for the amount alone: give it --rate and --years");
  if (options.Given(Option::kPayment)) return PaymentOutcome(options, locale);

  return LoanOutcome(options, locale, today);
}

std::optional<int> RunWithoutWindow(const LaunchArguments& launch) {
  if (launch.own.empty()) {
    const DisplayEnvironment environment = ProcessEnvironment();
    if (!kWindowOnX11OrWayland || CanOpenWindow(launch.qt, environment)) return std::nullopt;
    WriteAll(stderr, NoDisplayMessage(launch.qt, environment));
    return kFailed;
  }

  // Of what an application object would do, the command line needs only
  // the C library's messages in the user's language.
  std::setlocale(LC_ALL, "");
  std::vector<std::string> arguments{"veltrane"};
  for (const std::string& argument : launch.own) arguments.push_back(WellFormedUtf8(argument));

  // The day, like the locale, is read here, where the program starts.
  const LocaleNames names = UserLocaleNames();
  CommandOutcome outcome =
      RunCommand(arguments, Locale::FromNames(names.numeric, names.monetary), LocalToday());
  WriteAll(stderr, outcome.errors);  // should that fail, nothing is left to say it on
  if (!WriteAll(stdout, outcome.output)) {
    const int cause = errno;
    WriteAll(stderr, std::string("veltrane: cannot write the output: ") + std::strerror(cause) + "\n");
    return kFailed;
  }
  return outcome.status;
}

}  // namespace veltrane::app
