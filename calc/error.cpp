/*
 * Builds the calculation's exception with its finished English sentence, and keeps the parts of
 * that sentence so that Message() can write it again in another language.
 */
#include "calc/error.h"

#include "calc/messages.h"

namespace veltrane {

// message_ is declared last and so initialised last. It reads the members, because text and hint
// have been moved from by then.
CalculationError::CalculationError(ErrorCode code, Entry entry, std::string text, WritingHint hint)
    : code_(code),
      entry_(entry),
      text_(std::move(text)),
      hint_(std::move(hint)),
      message_(ErrorMessage(code_, entry_, text_, hint_)) {}

CalculationError::CalculationError(ErrorCode code, Entry entry, std::string text,
                                   std::string_view checked_against)
    : code_(code),
      entry_(entry),
      text_(std::move(text)),
      checked_against_(checked_against),
      plan_field_(true),
      message_(PlanErrorMessage(code_, entry_, text_, checked_against_)) {}

const char* CalculationError::what() const noexcept { return message_.c_str(); }

std::string CalculationError::Message(const Catalogue& catalogue) const {
  if (catalogue.IsEnglish()) return message_;
  // plan_field_, set by the second constructor alone, picks the same message builder that made
  // message_.
  if (plan_field_) return PlanErrorMessage(code_, entry_, text_, checked_against_, catalogue);
  return ErrorMessage(code_, entry_, text_, hint_, catalogue);
}

void ThrowError(ErrorCode code, Entry entry, std::string_view text, WritingHint hint) {
  throw CalculationError(code, entry, std::string(text), std::move(hint));
}

void ThrowError(ErrorCode code, Entry entry, std::string_view text, std::string_view checked_against) {
  throw CalculationError(code, entry, std::string(text), checked_against);
}

}  // namespace veltrane
