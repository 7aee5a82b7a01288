// Every sentence the calculation shows a person, kept together so that they
// read alike and can be translated in one place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calc/error.h"

namespace veltrane {

// "The loan amount "12,5" is not a number as this locale writes numbers: ..."
std::string ErrorMessage(ErrorCode code, Entry entry, std::string_view text,
                         const WritingHint& hint);

// A refused field of the plan: "The payment the monthly extra starts with
// “400” is not one of the schedule's payments: they are 1 to 360, 2027-01 to
// 2056-12." `checked_against` is what the field was checked against, written
// out (the schedule's payments, the first payment's month, the loan amount);
// empty where the code needs none.
std::string PlanErrorMessage(ErrorCode code, Entry entry, std::string_view text,
                             std::string_view checked_against);

// How much sooner the plan repays the loan, from the counts already in the
// locale's digits: "4 years 7 months sooner", "1 month sooner", "2 months
// later", "no sooner". `years` and `months` are the magnitudes those texts write.
std::string TimeSavedPhrase(std::string_view years_text, std::int64_t years,
                            std::string_view months_text, std::int64_t months, bool later);

// How the entries were read, from texts already in the locale's way:
// "$100,000.00 at 6% a year, 360 monthly payments". `payments_text` is
// `payments` written out; where `payments` is below 1 the term is told in
// years instead: "$100,000.00 at 6% a year over -1 years".
std::string TermsSentence(std::string_view amount_text, std::string_view percent_text,
                          std::string_view payments_text, std::int64_t payments,
                          std::string_view years_text);

}  // namespace veltrane
