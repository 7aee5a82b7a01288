#include "app/command_line.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

#include "app/display_check.h"
#include "app/help_text.h"
#include "app/launch_arguments.h"
#include "app/user_locale.h"
#include "calc/date.h"
#include "calc/error.h"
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
#include "packaging/app_version.h"

namespace veltrane::app {
namespace {

constexpr char kUsageLines[] =
    "Usage: veltrane --amount AMOUNT --rate RATE --years YEARS [--schedule | --csv]\n"
    "                [--yearly] [--first-payment YYYY-MM-DD] [--lower-payment]\n"
    "                [--extra-monthly AMOUNT[@START]]... [--extra AMOUNT@START]...\n"
    "                [--extra-yearly AMOUNT[@START]]...\n"
    "       veltrane --amount AMOUNT --rate RATE --years YEARS [--fees AMOUNT]\n"
    "                [--monthly-fee AMOUNT]\n"
    "                (--apr [--keep YEARS] | --schedule [--first-payment YYYY-MM-DD])\n"
    "       veltrane --payment AMOUNT (two of --amount AMOUNT, --rate RATE,\n"
    "                --years YEARS)\n"
    "       Home costs, with the payment alone, --schedule, --csv or --payment:\n"
    "                [--home-value AMOUNT] [--property-tax AMOUNT|PERCENT%]\n"
    "                [--insurance AMOUNT] [--service-charge AMOUNT]\n"
    "                [--mortgage-insurance PERCENT% [--mortgage-insurance-until PERCENT%|never]]\n"
    "       veltrane --help | --version\n"
    "       veltrane [Qt option...]\n";

CommandOutcome Misuse(const std::string& what) {
  return {kMisused, {}, "veltrane: " + what + "\n" + kUsageLines + "Try 'veltrane --help' for more.\n"};
}

CommandOutcome Misuse(const QString& what) { return Misuse(what.toStdString()); }

struct Options {
  QCommandLineOption amount{QStringLiteral("amount"),
                            QStringLiteral("The loan amount, as the numeric locale writes "
                                           "numbers, or as money."),
                            QStringLiteral("amount")};
  QCommandLineOption rate{QStringLiteral("rate"),
                          QStringLiteral("The annual interest rate: a percentage above 1 "
                                         "(6 is 6 %), a fraction of 1 or less (0.06)."),
                          QStringLiteral("rate")};
  QCommandLineOption years{QStringLiteral("years"),
                           QStringLiteral("The term in years, twelve payments a year."),
                           QStringLiteral("years")};
  QCommandLineOption schedule{QStringLiteral("schedule"),
                              QStringLiteral("Write the payment schedule as a table instead of "
                                             "the payment: the summary (with extras, what they "
                                             "save and the payoff date), then a row a payment "
                                             "with its date.")};
  QCommandLineOption csv{QStringLiteral("csv"),
                         QStringLiteral("Write the payment schedule as CSV, as the window "
                                        "saves it: the columns Month, Date, Year, Payment, Extra, "
                                        "Interest, Principal and Balance, the money columns named "
                                        "with the currency's code, dates as 2027-01-31.")};
  QCommandLineOption yearly{QStringLiteral("yearly"),
                            QStringLiteral("With --schedule or --csv, write the schedule by calendar "
                                           "year, as the payments' dates fall (what a tax statement "
                                           "counts), instead of a row a payment: each year's number "
                                           "of payments, its interest, principal and extras, and the "
                                           "balance at its end. The CSV's columns are Year, "
                                           "Payments, Interest, Principal, Extra and Balance.")};
  QCommandLineOption first_payment{
      QStringLiteral("first-payment"),
      QStringLiteral("The schedule's first payment date, YYYY-MM-DD (2027-01-31); each later "
                     "payment falls a month after the one before, on the same day or on the "
                     "month's last day. Interest is a twelfth of the annual rate each month, "
                     "whatever the month's length. Default: the first day of next month."),
      QStringLiteral("date")};
  QCommandLineOption extra_monthly{
      QStringLiteral("extra-monthly"),
      QStringLiteral("An extra paid with every payment from START on, START a payment's number or "
                     "its month YYYY-MM (from payment 1 when left out): --extra-monthly 200, "
                     "--extra-monthly 200@2028-01. May be given more than once."),
      QStringLiteral("amount[@start]")};
  QCommandLineOption extra_yearly{
      QStringLiteral("extra-yearly"),
      QStringLiteral("An extra paid with payment START and every twelfth payment after it (from "
                     "payment 12 when left out): --extra-yearly 1000@12. May be given more than "
                     "once."),
      QStringLiteral("amount[@start]")};
  QCommandLineOption extra_once{
      QStringLiteral("extra"),
      QStringLiteral("An extra paid once, with payment START: --extra 10000@2030-06. May be given "
                     "more than once."),
      QStringLiteral("amount@start")};
  QCommandLineOption lower_payment{
      QStringLiteral("lower-payment"),
      QStringLiteral("Extras lower the monthly payment, computed again after each one for the "
                     "balance left over the term's payments left, instead of shortening the "
                     "term.")};
  // An offer: the loan with its fees, and the rates that compare it with others.
  QCommandLineOption fees{QStringLiteral("fees"),
                          QStringLiteral("The upfront fee (points, arrangement and broker fees), "
                                         "paid when the loan is made; as the amount reads. 0 unless given."),
                          QStringLiteral("amount")};
  QCommandLineOption monthly_fee{QStringLiteral("monthly-fee"),
                                 QStringLiteral("A fee added to each monthly payment; as the amount "
                                                "reads. 0 unless given."),
                                 QStringLiteral("amount")};
  QCommandLineOption apr{QStringLiteral("apr"),
                         QStringLiteral("Write the annual percentage rate (APR, 12 times the monthly "
                                        "rate) and the annual percentage rate of charge (APRC, the "
                                        "monthly rate compounded) of the loan with its fees, instead "
                                        "of the payment.")};
  QCommandLineOption keep{
      QStringLiteral("keep"),
      QStringLiteral("With --apr, also write what keeping the loan YEARS and then repaying "
                     "it costs: the fees and interest paid by then (--keep 7: \"Cost over 7 "
                     "years\"). Longer than the term is the whole term."),
      QStringLiteral("years")};
  // The question turned around: what a monthly payment buys.
  QCommandLineOption payment{
      QStringLiteral("payment"),
      QStringLiteral("A monthly payment, as the amount reads, with exactly two of --amount, --rate and "
                     "--years: writes the third instead of the payment. The loan amount is the largest "
                     "whose payment is at most this one (--payment 1970.30 --rate 6.25 --years 30 writes "
                     "\"Loan amount $320,001.60\"); the term is how long this payment a month takes to "
                     "repay the amount, the last payment smaller (\"Term 21 years (252 payments, the last "
                     "$125.15)\"); the annual rate is the one at which it repays the amount over the years, "
                     "to three decimals (\"Annual rate 6.250%\")."),
      QStringLiteral("amount")};
  // What a home costs each month beside the payment.
  QCommandLineOption home_value{
      QStringLiteral("home-value"),
      QStringLiteral("The home's value (its price), as the amount reads: gives the down payment, the "
                     "loan-to-value and where mortgage insurance ends."),
      QStringLiteral("amount")};
  QCommandLineOption property_tax{
      QStringLiteral("property-tax"),
      QStringLiteral("The property tax a year: an amount, or with a percent sign a share of the home "
                     "value (1.2%). A twelfth of it is paid each month."),
      QStringLiteral("amount|percent%")};
  QCommandLineOption insurance{QStringLiteral("insurance"),
                               QStringLiteral("The home insurance a year, as the amount reads; a twelfth "
                                              "of it is paid each month."),
                               QStringLiteral("amount")};
  QCommandLineOption service_charge{
      QStringLiteral("service-charge"),
      QStringLiteral("Service charges a month (HOA, condominium, ground rent), as the amount reads."),
      QStringLiteral("amount")};
  QCommandLineOption mortgage_insurance{
      QStringLiteral("mortgage-insurance"),
      QStringLiteral("Mortgage insurance a year, a share of the loan amount (0.5%); a twelfth of it "
                     "is paid each month until it ends."),
      QStringLiteral("percent%")};
  QCommandLineOption mortgage_insurance_until{
      QStringLiteral("mortgage-insurance-until"),
      QStringLiteral("The loan-to-value at which mortgage insurance ends: with the payment after which "
                     "the balance is at most this share of the home value, or never. Default: 78%. "
                     "Without --home-value it runs to the last payment."),
      QStringLiteral("percent%|never")};
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                          QStringLiteral("Show this help and exit.")};
  QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                             QStringLiteral("Show the program's version and exit.")};
};

// Each option counts once, whichever of its names was used.
QString OptionGivenTwice(const QCommandLineParser& parser,
                         const std::vector<const QCommandLineOption*>& options) {
  const QStringList used = parser.optionNames();
  for (const QCommandLineOption* option : options) {
    qsizetype times = 0;
    for (const QString& name : option->names()) times += used.count(name);
    if (times > 1) return option->names().constLast();
  }
  return {};
}

std::string Utf8(const QString& text) { return text.toStdString(); }

// The plan the options give, the extras in the order their options were
// given within each kind. Throws CalculationError for a field that does not read.
LoanPlan ReadPlan(const QCommandLineParser& parser, const Options& options, const Locale& locale,
                  Date first_payment) {
  LoanPlan plan;
  plan.first_payment = first_payment;
  plan.effect = parser.isSet(options.lower_payment) ? ExtraEffect::kLowerPayment : ExtraEffect::kShorterTerm;
  const std::pair<const QCommandLineOption*, ExtraKind> kinds[] = {
      {&options.extra_monthly, ExtraKind::kEveryMonth},
      {&options.extra_yearly, ExtraKind::kEveryYear},
      {&options.extra_once, ExtraKind::kOnce}};
  for (const auto& [option, kind] : kinds) {
    for (const QString& value : parser.values(*option)) {
      const std::string text = Utf8(value);
      const std::size_t at = text.find('@');
      ExtraPayment extra;
      extra.kind = kind;
      extra.amount = ReadExtraAmount(std::string_view(text).substr(0, at), locale, AmountEntry(kind));
      extra.start = at == std::string::npos
                        ? DefaultStart(kind)
                        : ReadPaymentRef(std::string_view(text).substr(at + 1), locale, StartEntry(kind));
      plan.extras.push_back(extra);
    }
  }
  return plan;
}

// The home cost options, in the fields' order.
std::vector<const QCommandLineOption*> HomeCostOptions(const Options& options) {
  return {&options.home_value,     &options.property_tax,       &options.insurance,
          &options.service_charge, &options.mortgage_insurance, &options.mortgage_insurance_until};
}

// The home costs the options give, every field at fault among its faults.
HomeCostsRead ReadHomeCostOptions(const QCommandLineParser& parser, const Options& options,
                                  const Locale& locale) {
  return ReadHomeCosts(
      {Utf8(parser.value(options.home_value)), Utf8(parser.value(options.property_tax)),
       Utf8(parser.value(options.insurance)), Utf8(parser.value(options.service_charge)),
       Utf8(parser.value(options.mortgage_insurance)), Utf8(parser.value(options.mortgage_insurance_until))},
      locale);
}

// The first home cost's field at fault, as the command fails with it.
CommandOutcome HomeCostFault(const HomeCostsRead& read) {
  return {kFailed, {}, read.faults.front().message + "\n"};
}

// Why the parser stopped. Qt's own sentence names only options we declared,
// except for an unknown option, which is quoted as typed: "--x=1", not "x".
std::string WhyNotParsed(const QCommandLineParser& parser, const QStringList& arguments) {
  const QStringList unknown = parser.unknownOptionNames();
  if (unknown.isEmpty()) return Utf8(parser.errorText());
  QString typed = "--" + unknown.constFirst();
  for (const QString& argument : arguments.mid(1)) {
    if (argument == QLatin1String("--")) break;
    QStringView name(argument);
    if (!name.startsWith(QLatin1Char('-'))) continue;
    name = name.mid(name.startsWith(QLatin1String("--")) ? 2 : 1);
    if (name.left(name.indexOf(QLatin1Char('='))) == unknown.constFirst()) {
      typed = argument;
      break;
    }
  }
  return "unknown option " + Quoted(Utf8(typed));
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
    if (months_kept > 0)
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
CommandOutcome PaymentOutcome(const QCommandLineParser& parser, const Options& options, const Locale& locale,
                              bool home_costs) {
  const Unknown unknown = !parser.isSet(options.amount) ? Unknown::kAmount
                          : !parser.isSet(options.rate) ? Unknown::kRate
                                                        : Unknown::kTerm;
  const std::string rate = Utf8(parser.value(options.rate));
  try {
    const LoanQuestion question =
        ReadLoanQuestion(unknown, Utf8(parser.value(options.payment)), Utf8(parser.value(options.amount)),
                         rate, Utf8(parser.value(options.years)), locale);
    // With home costs the payment is the whole monthly cost: what the amount leaves after them.
    const HomeCostsRead costs = home_costs ? ReadHomeCostOptions(parser, options, locale) : HomeCostsRead();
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

// Writes all of `text` to `stream` as plain text (PlainText: the window's
// direction marks left out); false where it could not be written.
bool WriteAll(std::FILE* stream, const std::string& text) {
  const std::string plain = PlainText(text);
  if (!plain.empty() && std::fwrite(plain.data(), 1, plain.size(), stream) != plain.size()) return false;
  return std::fflush(stream) == 0;
}

}  // namespace

CommandOutcome RunCommand(const QStringList& arguments, const Locale& locale, Date today) {
  const Options options;
  QCommandLineParser parser;
  // "-amount" reads as "--amount", and a mistyped "-platform=x" is named as one option.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(QStringLiteral(
      "Computes the monthly payment of a fixed-rate loan and writes it as money in the\n"
      "user's locale. Without options, opens the window; Qt's own options, such as\n"
      "-platform, then reach Qt.\n"
      "\n"
      "Two offers compared, the second with 4,000 of points:\n"
      "  for offer in \"6.5 0\" \"6.1 4000\"; do\n"
      "    set -- $offer\n"
      "    printf '%s%% with %s upfront: ' \"$1\" \"$2\"\n"
      "    veltrane --amount 300000 --rate \"$1\" --years 30 --fees \"$2\" --apr | paste -sd ' '\n"
      "  done"));
  // Options given at most once; the extras may be given again and again.
  const std::vector<const QCommandLineOption*> once = {
      &options.amount,        &options.rate, &options.years,       &options.schedule, &options.csv,
      &options.yearly,        &options.fees, &options.monthly_fee, &options.apr,      &options.first_payment,
      &options.lower_payment, &options.keep, &options.payment,     &options.help,     &options.version};
  const std::vector<const QCommandLineOption*> home_cost_options = HomeCostOptions(options);
  const std::vector<const QCommandLineOption*> repeatable = {&options.extra_monthly, &options.extra_yearly,
                                                             &options.extra_once};
  for (const auto* group : {&once, &home_cost_options, &repeatable})
    for (const QCommandLineOption* option : *group) parser.addOption(*option);
  // What makes a plan's schedule, rather than an offer's.
  std::vector<const QCommandLineOption*> extras = repeatable;
  extras.push_back(&options.lower_payment);

  if (!parser.parse(arguments)) return Misuse(WhyNotParsed(parser, arguments));
  // Before --help and --version: a stray argument or an option given twice is
  // a misuse whatever else is asked.
  if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty())
    return Misuse("unexpected argument " + Quoted(Utf8(extra.constFirst())));
  if (const QString twice = OptionGivenTwice(parser, once); !twice.isEmpty())
    return Misuse(QStringLiteral("--%1 is given more than once").arg(twice));
  if (const QString twice = OptionGivenTwice(parser, home_cost_options); !twice.isEmpty())
    return Misuse(QStringLiteral("--%1 is given more than once").arg(twice));
  if (parser.isSet(options.help)) {
    // Ours rather than Qt's: Qt's usage line names the program as it was
    // started ("./veltrane [options]"), and Qt's wrapping cuts a word longer
    // than the room beside the options' names.
    std::vector<const QCommandLineOption*> listed = once;
    listed.insert(listed.end(), repeatable.begin(), repeatable.end());
    listed.insert(listed.end(), home_cost_options.begin(), home_cost_options.end());
    return {
        kSucceeded,
        kUsageLines + ("\n" + Utf8(parser.applicationDescription())) + "\n\nOptions:\n" + OptionsHelp(listed),
        {}};
  }
  if (parser.isSet(options.version))
    return {kSucceeded, std::string(kApplicationName) + " " + kVersionText + "\n", {}};

  bool home_costs = false;
  for (const QCommandLineOption* option : home_cost_options) home_costs = home_costs || parser.isSet(*option);
  if (parser.isSet(options.mortgage_insurance_until) && !parser.isSet(options.mortgage_insurance))
    return Misuse(QStringLiteral("--mortgage-insurance-until goes with --mortgage-insurance"));
  if (home_costs) {
    for (const QCommandLineOption* option :
         {&options.fees, &options.monthly_fee, &options.apr, &options.keep, &options.yearly})
      if (parser.isSet(*option))
        return Misuse(QStringLiteral("the home costs exclude --%1").arg(option->names().constFirst()));
    if (parser.isSet(options.payment) && parser.isSet(options.amount))
      return Misuse(
          QStringLiteral("with home costs, --payment solves for the amount alone: give it --rate and "
                         "--years"));
  }

  if (parser.isSet(options.payment)) {
    for (const QCommandLineOption* option :
         {&options.schedule, &options.csv, &options.yearly, &options.apr, &options.keep, &options.fees,
          &options.monthly_fee, &options.first_payment, &options.lower_payment, &options.extra_monthly,
          &options.extra_yearly, &options.extra_once})
      if (parser.isSet(*option))
        return Misuse(QStringLiteral("--payment excludes --%1").arg(option->names().constFirst()));
    int given = 0;
    for (const QCommandLineOption* option : {&options.amount, &options.rate, &options.years})
      given += parser.isSet(*option) ? 1 : 0;
    if (given != 2)
      return Misuse(
          QStringLiteral("--payment goes with exactly two of --amount, --rate and --years, "
                         "and writes the third"));
    return PaymentOutcome(parser, options, locale, home_costs);
  }
  if (parser.isSet(options.schedule) && parser.isSet(options.csv))
    return Misuse(QStringLiteral("--schedule and --csv exclude each other"));
  const bool offer =
      parser.isSet(options.apr) || parser.isSet(options.fees) || parser.isSet(options.monthly_fee);
  if (parser.isSet(options.apr) && (parser.isSet(options.schedule) || parser.isSet(options.csv)))
    return Misuse(QStringLiteral("--apr excludes --schedule and --csv"));
  if (parser.isSet(options.yearly) && offer)
    return Misuse(QStringLiteral("--yearly excludes --fees, --monthly-fee and --apr"));
  if (parser.isSet(options.yearly) && !parser.isSet(options.schedule) && !parser.isSet(options.csv))
    return Misuse(QStringLiteral("--yearly goes with --schedule or --csv"));
  if (parser.isSet(options.keep) && !parser.isSet(options.apr))
    return Misuse(QStringLiteral("--keep goes with --apr"));
  if (offer && !parser.isSet(options.apr) && !parser.isSet(options.schedule))
    return Misuse(QStringLiteral("--fees and --monthly-fee count only with --apr or --schedule"));
  QStringList missing;
  for (const QCommandLineOption* option : {&options.amount, &options.rate, &options.years})
    if (!parser.isSet(*option)) missing << "--" + option->names().constFirst();
  if (!missing.isEmpty())
    return Misuse(QStringLiteral("the loan needs %1").arg(missing.join(QStringLiteral(", "))));
  const bool schedule_asked = parser.isSet(options.schedule) || parser.isSet(options.csv);
  for (const QCommandLineOption* option : extras) {
    if (!parser.isSet(*option)) continue;
    if (offer)
      return Misuse(
          QStringLiteral("--%1 excludes --fees, --monthly-fee and --apr").arg(option->names().constFirst()));
    if (!schedule_asked)
      return Misuse(QStringLiteral("--%1 goes with --schedule or --csv").arg(option->names().constFirst()));
  }
  // With home costs the payment alone says when mortgage insurance ends, a date.
  if (parser.isSet(options.first_payment) && !schedule_asked && !home_costs)
    return Misuse(QStringLiteral("--first-payment goes with --schedule or --csv, or the home costs"));
  for (const QString& value : parser.values(options.extra_once))
    if (!value.contains(QLatin1Char('@')))
      return Misuse("--extra " + Quoted(Utf8(value)) +
                    " names no payment: write AMOUNT@START, as in --extra 10000@2030-06");

  const std::string amount = Utf8(parser.value(options.amount));
  const std::string rate = Utf8(parser.value(options.rate));
  const std::string years = Utf8(parser.value(options.years));
  try {
    if (!schedule_asked && !offer && !home_costs) {
      // ComputeMonthlyPayment's steps, keeping the rate for its note.
      const LoanTerms terms = ReadLoanTerms(amount, rate, years, locale);
      return {kSucceeded, CurrencyText(MonthlyPayment(terms), locale) + "\n",
              RateReadingNote(rate, terms, locale)};
    }
    // The entries first, in their order, then the plan's fields.
    const auto first_payment = [&] {
      return parser.isSet(options.first_payment)
                 ? ReadIsoDate(Utf8(parser.value(options.first_payment)), Entry::kFirstPaymentDate)
                 : FirstPaymentAfter(today);
    };
    if (offer) {
      const std::string fees = Utf8(parser.value(options.fees)),
                        monthly_fee = Utf8(parser.value(options.monthly_fee));
      const OfferTerms terms = ReadOfferTerms(amount, rate, years, fees, monthly_fee, locale);
      // A --keep "" is refused rather than read as the whole term: a time was asked for.
      const std::int32_t months_kept =
          parser.isSet(options.keep)
              ? ReadMonthsKept(Utf8(parser.value(options.keep)), locale, EmptyKept::kRefused)
              : 0;
      CommandOutcome outcome =
          OfferOutcome(terms, first_payment(), parser.isSet(options.apr), months_kept, locale);
      outcome.errors = RateReadingNote(rate, terms.loan, locale);
      return outcome;
    }
    const LoanTerms terms = ReadLoanTerms(amount, rate, years, locale);
    const LoanPlan plan = ReadPlan(parser, options, locale, first_payment());
    const HomeCostsRead read = home_costs ? ReadHomeCostOptions(parser, options, locale) : HomeCostsRead();
    if (!read.faults.empty()) return HomeCostFault(read);
    const HomeCosts& costs = read.costs;
    auto planned = std::make_shared<const PlannedSchedule>(ComputePlannedSchedule(terms, plan, locale));
    std::string note = RateReadingNote(rate, terms, locale);
    if (home_costs) {
      const HomeCostPresentation presented(
          std::shared_ptr<const PaymentSchedule>(planned, &planned->with_extras), costs, locale);
      if (parser.isSet(options.csv))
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
    if (parser.isSet(options.yearly)) {
      const PaymentSchedule& schedule = planned->with_extras;
      return {kSucceeded,
              parser.isSet(options.csv) ? ScheduleYearsCsv(schedule, YearGrouping::kCalendarYear)
                                        : ScheduleYearsText(schedule, locale, YearGrouping::kCalendarYear),
              std::move(note)};
    }
    if (parser.isSet(options.csv)) return {kSucceeded, ScheduleCsv(planned->with_extras), std::move(note)};
    std::string table = PlanPresentation(planned, plan, locale).Text();
    if (!table.empty() && table.back() != '\n') table += '\n';
    return {kSucceeded, std::move(table), std::move(note)};
  } catch (const CalculationError& error) {
    // The sentence the window's message box shows, word for word.
    return {kFailed, {}, std::string(error.what()) + "\n"};
  }
}

std::optional<int> RunWithoutWindow(const LaunchArguments& launch, int argc, char* argv[]) {
  if (launch.own.empty()) {
    const DisplayEnvironment environment = ProcessEnvironment();
    if (!kWindowOnX11OrWayland || CanOpenWindow(launch.qt, environment)) return std::nullopt;
    WriteAll(stderr, NoDisplayMessage(launch.qt, environment));
    return kFailed;
  }

  // Our options once more, as Qt gives them: in UTF-16 from Windows itself,
  // from the locale's encoding elsewhere.
  std::vector<std::string> given;
#ifdef Q_OS_WIN
  // Windows gives them to an application object alone: a core one, never a GUI one.
  QCoreApplication application(argc, argv);
  for (const QString& argument : QCoreApplication::arguments()) given.push_back(Utf8(argument));
#else
  // Elsewhere Qt decodes argv as this does, so no application object is made
  // for it (each run would pay for one). Of what it would do, the command line
  // needs only the C library's messages in the user's language.
  std::setlocale(LC_ALL, "");
  for (int i = 0; i < argc; ++i) given.push_back(Utf8(QString::fromLocal8Bit(argv[i])));
#endif
  QStringList arguments{QStringLiteral("veltrane")};
  for (const std::string& argument : SplitLaunchArguments(given).own)
    arguments << QString::fromStdString(argument);

  // The day, like the locale, is read here, where the program starts.
  const LocaleNames names = UserLocaleNames();
  const CommandOutcome outcome =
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
