// The calculation's error messages, the sentences of the terms, the savings
// and the chart, and the rules for quoting and isolating what a person typed,
// kept together so that they read alike and can be translated in one place.
// The comparison of offers (offer_comparison.h) writes its own sentences.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/catalogue.h"
#include "calc/error.h"
#include "calc/frequency.h"

namespace veltrane {

// Text a person typed (an entry, an argument, an environment variable), as
// every message quotes it: between “ and ”, isolated (U+2068 … U+2069) so
// that its direction cannot turn the sentence around, cut after 40
// characters with "…", and with control and bidirectional characters shown
// as "<U+001B>", so that nothing in it acts on the terminal or the sentence.
// Bytes that are not UTF-8 show as U+FFFD.
//   Quoted("12,5")           "“\u206812,5\u2069”"
//   Quoted("\x1B[2J")        "“\u2068<U+001B>[2J\u2069”"
std::string Quoted(std::string_view text);

// "The loan amount "12,5" is not a number as this locale writes numbers: ..."
// In `catalogue`'s language: the loan window's entries' refusals are
// translated; the others are English for now.
std::string ErrorMessage(ErrorCode code, Entry entry, std::string_view text, const WritingHint& hint,
                         const Catalogue& catalogue = {});

// A refused field of the plan: "The payment the monthly extra starts with
// “400” is not one of the schedule's payments: they are 1 to 360, 2027-01 to
// 2056-12." `checked_against` is what the field was checked against, written
// out (the schedule's payments, the first payment's month, the loan amount);
// empty where the code needs none. For kPaymentLikeAYear, a payment's number
// beyond the last that could be a year, it is the number of payments: "The
// payment the one-off extra goes with “2030” is not one of the schedule's
// payments: there is no payment 2030; the loan has 360. For a month write
// 2030-01."
std::string PlanErrorMessage(ErrorCode code, Entry entry, std::string_view text,
                             std::string_view checked_against, const Catalogue& catalogue = {});

// A length of time from the counts already in the locale's digits: "4 years
// 10 months", "1 year", "7 months"; empty where both are 0. `years` and
// `months` are the magnitudes those texts write.
std::string YearsAndMonthsPhrase(std::string_view years_text, std::int64_t years,
                                 std::string_view months_text, std::int64_t months,
                                 const Catalogue& catalogue = {});

// How much sooner the plan repays the loan, from the counts already in the
// locale's digits: "4 years 7 months sooner", "1 month sooner", "2 months
// later", "no sooner". `years` and `months` are the magnitudes those texts write.
std::string TimeSavedPhrase(std::string_view years_text, std::int64_t years, std::string_view months_text,
                            std::int64_t months, bool later, const Catalogue& catalogue = {});

// Items in a sentence, the last joined by `conjunction` and no comma before
// it: "a", "a and b", "a, b and c"; "a, b or c".
std::string Listed(const std::vector<std::string>& items, std::string_view conjunction = "and");

// The term a monthly payment takes, from texts already in the locale's way,
// the figures isolated: "21 years (252 payments, the last $125.15)", and for
// a single payment "1 month (1 payment)"; `last_text` empty where the last
// payment is the others' ("2 months (2 payments)"). `duration` is
// YearsAndMonthsPhrase's.
std::string SolvedTermText(std::string_view duration, std::string_view payments_text, std::int64_t payments,
                           std::string_view last_text, const Catalogue& catalogue = {});

// The entries that give a solved amount or rate again, from texts already in
// the locale's way, each isolated, after a left-to-right mark:
// "At $1,970.30 a month: 320,000.00 over 30 years at 6.25%". `years` is the
// number `years_text` writes, which picks the word's plural form; a fraction
// of a year takes the form of 100, the general one in each language here.
std::string SolutionCheckSentence(std::string_view payment_text, std::string_view amount_text,
                                  std::string_view years_text, double years, std::string_view percent_text,
                                  const Catalogue& catalogue = {});

// The same for a solved rate whose three decimals give a payment other
// than the one given, the payment they give first, then between which two
// rates the one given lies: "At 7.511%: $699.97 a month for 100,000.00 over
// 30 years; $700.00 a month is a rate between 7.511% and 7.512%".
std::string RateCheckSentence(std::string_view percent_text, std::string_view terms_payment_text,
                              std::string_view amount_text, std::string_view years_text, bool one_year,
                              std::string_view payment_text, std::string_view lower_percent_text,
                              std::string_view higher_percent_text);

// What the payments of a term come to, from texts already in the locale's
// way, each isolated: "$50.00 a month over 30 years is $18,000.00 in all";
// the text of a kPaymentsShortOfAmount refusal, whose message goes on with
// the amount lent.
std::string PaymentsInAllPhrase(std::string_view payment_text, std::string_view years_text, bool one_year,
                                std::string_view total_text);

// The check of a solved term whose payment is the main window's own for it,
// the last payment a little above the others: "$599.55 is the monthly
// payment of 100,000.00 over 30 years at 6%: 360 payments, the last
// $600.00"; `duration` is YearsAndMonthsPhrase's.
std::string LevelTermCheckSentence(std::string_view payment_text, std::string_view amount_text,
                                   std::string_view duration, std::string_view percent_text,
                                   std::string_view payments_text, std::string_view last_text);

// What the main window shows for a solved term taken to it, where its
// payment is less than the one given: "In the main window: $598.96 a month
// over 30 years 1 month".
std::string MainWindowTermSentence(std::string_view terms_payment_text, std::string_view duration);

// The same for a solved term: "At $700.00 a month: 100,000.00 at 6% is
// repaid in 21 years (252 payments, the last $125.15)"; `term_text` is
// SolvedTermText's.
std::string TermCheckSentence(std::string_view payment_text, std::string_view amount_text,
                              std::string_view percent_text, std::string_view term_text,
                              const Catalogue& catalogue = {});

// `text` set apart from the sentence around it, between U+2068 and U+2069:
// a number or money text of a right-to-left locale inside an English
// sentence then turns neither itself nor the sentence around.
std::string Isolated(std::string_view text);

// `text` as plain text is written, to a terminal, a pipe or a file: without the
// invisible characters that only steer a text layout's direction (the marks
// U+200E, U+200F and U+061C, the isolates U+2066 to U+2069), which a terminal
// does not lay out by and which keep `grep` from finding what it shows. Text
// a person typed is safe in it: Quoted shows such characters as "<U+200E>".
//   PlainText("\u200E\u2068$100.00\u2069 at \u20686%\u2069")   "$100.00 at 6%"
std::string PlainText(std::string_view text);
// The same, in place: for a text too long to copy, a schedule of 12,000 rows.
void MakePlainText(std::string& text);

// How the entries were read, from texts already in the locale's way, each
// isolated: "$100,000.00 at 6% a year, 360 monthly payments". The sentence
// starts with a left-to-right mark (U+200E): it starts with a figure, and a
// text that takes its direction from its first letter, isolated or not (Qt's
// text documents do), would take a right-to-left money text's. `payments_text`
// is `payments` written out; where `payments` is below 1 the term is told in
// years instead: "$100,000.00 at 6% a year over -1 years". At another
// frequency, its payments: "…, 780 payments every two weeks".
std::string TermsSentence(std::string_view amount_text, std::string_view percent_text,
                          std::string_view payments_text, std::int64_t payments, std::string_view years_text,
                          const Catalogue& catalogue = {}, Frequency frequency = Frequency::kMonthly);

// What the schedule's chart shows, from texts already in the locale's way,
// each isolated:
// "The balance goes from $100,000.00 to $0.00 over 360 payments, and interest
// is 53.7% of the $215,838.45 paid."; `payments_text` is `payments` written
// out. Where nothing is paid, `share_text` is empty: "..., and nothing is paid."
std::string ChartSentence(std::string_view opening_text, std::string_view closing_text,
                          std::string_view payments_text, std::int64_t payments, std::string_view share_text,
                          std::string_view paid_text, const Catalogue& catalogue = {});

}  // namespace veltrane
