#include "app/command_line.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

#include "calc/error.h"
#include "calc/messages.h"
#include "calc/number_format.h"
#include "calc/offer.h"
#include "calc/payment.h"
#include "calc/schedule.h"
#include "calc/schedule_presentation.h"
#include "packaging/app_version.h"
#include "app/display_check.h"
#include "app/launch_arguments.h"
#include "app/user_locale.h"

namespace veltrane::ui {
namespace {

constexpr char kUsageLines[] =
    "Usage: veltrane --amount AMOUNT --rate RATE --years YEARS [--schedule | --csv]\n"
    "       veltrane --amount AMOUNT --rate RATE --years YEARS [--fees AMOUNT]\n"
    "                [--monthly-fee AMOUNT] (--apr | --schedule)\n"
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
                                             "the payment.")};
  QCommandLineOption csv{QStringLiteral("csv"),
                         QStringLiteral("Write the payment schedule as CSV, as the window "
                                        "saves it.")};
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

// The loan with its fees: its two rates, a line each ("APR 6.226%",
// "APRC 6.407%"), or its schedule with them in the summary.
CommandOutcome OfferOutcome(const OfferTerms& terms, bool rates_alone, const Locale& locale) {
  const Offer offer = ComputeOffer(terms, locale);
  const std::vector<SummaryLine> rates = {{"APR", StatedRateText(offer.apr, locale)},
                                          {"APRC", StatedRateText(offer.aprc, locale)}};
  if (rates_alone) {
    std::string lines;
    for (const SummaryLine& rate : rates) lines += rate.label + " " + rate.value + "\n";
    return {kSucceeded, std::move(lines), {}};
  }
  // The summary's totals are the loan's; the fees and the rates follow them.
  std::vector<SummaryLine> more;
  if (offer.fees.upfront.count() != 0)
    more.push_back({"Upfront fee", CurrencyText(offer.fees.upfront, locale)});
  if (offer.fees.monthly.count() != 0)
    more.push_back({"Monthly fee", CurrencyText(offer.fees.monthly, locale)});
  more.insert(more.end(), rates.begin(), rates.end());
  return {kSucceeded, ScheduleText(offer.schedule, locale, more), {}};
}

// Writes all of `text` to `stream`; false where it could not be written.
bool WriteAll(std::FILE* stream, const std::string& text) {
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), stream) != text.size())
    return false;
  return std::fflush(stream) == 0;
}

}  // namespace

CommandOutcome RunCommand(const QStringList& arguments, const Locale& locale) {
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
  const std::vector<const QCommandLineOption*> all = {
      &options.amount, &options.rate,        &options.years, &options.schedule, &options.csv,
      &options.fees,   &options.monthly_fee, &options.apr,   &options.help,     &options.version};
  for (const QCommandLineOption* option : all) parser.addOption(*option);

  if (!parser.parse(arguments)) return Misuse(WhyNotParsed(parser, arguments));
  if (parser.isSet(options.help)) {
    // Qt's usage line names the program as it was started ("./veltrane [options]");
    // ours shows how it is used.
    QString help = parser.helpText();
    help.remove(0, help.indexOf(QLatin1Char('\n')) + 1);
    return {kSucceeded, kUsageLines + ("\n" + Utf8(help)), {}};
  }
  if (parser.isSet(options.version))
    return {kSucceeded, std::string(kApplicationName) + " " + kVersionText + "\n", {}};

  if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty())
    return Misuse("unexpected argument " + Quoted(Utf8(extra.constFirst())));
  if (const QString twice = OptionGivenTwice(parser, all); !twice.isEmpty())
    return Misuse(QStringLiteral("--%1 is given more than once").arg(twice));
  if (parser.isSet(options.schedule) && parser.isSet(options.csv))
    return Misuse(QStringLiteral("--schedule and --csv exclude each other"));
  const bool offer =
      parser.isSet(options.apr) || parser.isSet(options.fees) || parser.isSet(options.monthly_fee);
  if (parser.isSet(options.apr) && (parser.isSet(options.schedule) || parser.isSet(options.csv)))
    return Misuse(QStringLiteral("--apr excludes --schedule and --csv"));
  if (offer && !parser.isSet(options.apr) && !parser.isSet(options.schedule))
    return Misuse(QStringLiteral("--fees and --monthly-fee count only with --apr or --schedule"));
  QStringList missing;
  for (const QCommandLineOption* option : {&options.amount, &options.rate, &options.years})
    if (!parser.isSet(*option)) missing << "--" + option->names().constFirst();
  if (!missing.isEmpty())
    return Misuse(QStringLiteral("the loan needs %1").arg(missing.join(QStringLiteral(", "))));

  const std::string amount = Utf8(parser.value(options.amount));
  const std::string rate = Utf8(parser.value(options.rate));
  const std::string years = Utf8(parser.value(options.years));
  try {
    if (offer) {
      const std::string fees = Utf8(parser.value(options.fees)),
                        monthly_fee = Utf8(parser.value(options.monthly_fee));
      return OfferOutcome(ReadOfferTerms(amount, rate, years, fees, monthly_fee, locale),
                          parser.isSet(options.apr), locale);
    }
    if (!parser.isSet(options.schedule) && !parser.isSet(options.csv))
      return {kSucceeded, ComputeMonthlyPayment(amount, rate, years, locale) + "\n", {}};
    const PaymentSchedule schedule =
        ComputeSchedule(ReadLoanTerms(amount, rate, years, locale), locale);
    if (parser.isSet(options.csv)) return {kSucceeded, ScheduleCsv(schedule), {}};
    std::string table = ScheduleText(schedule, locale);
    if (!table.empty() && table.back() != '\n') table += '\n';
    return {kSucceeded, std::move(table), {}};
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

  const LocaleNames names = UserLocaleNames();
  const CommandOutcome outcome =
      RunCommand(arguments, Locale::FromNames(names.numeric, names.monetary));
  WriteAll(stderr, outcome.errors);  // should that fail, nothing is left to say it on
  if (!WriteAll(stdout, outcome.output)) {
    const int cause = errno;
    WriteAll(stderr, std::string("veltrane: cannot write the output: ") + std::strerror(cause) +
                         "\n");
    return kFailed;
  }
  return outcome.status;
}

}  // namespace veltrane::ui
