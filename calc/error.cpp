#include "calc/error.h"

#include "calc/messages.h"

namespace veltrane {

CalculationError::CalculationError(ErrorCode code, Entry entry, std::string text, WritingHint hint)
    : code_(code),
      entry_(entry),
      text_(std::move(text)),
      message_(ErrorMessage(code_, entry_, text_, hint)) {}

CalculationError::CalculationError(ErrorCode code, Entry entry, std::string text,
                                   std::string_view checked_against)
    : code_(code),
      entry_(entry),
      text_(std::move(text)),
      message_(PlanErrorMessage(code_, entry_, text_, checked_against)) {}

const char* CalculationError::what() const noexcept { return message_.c_str(); }

void ThrowError(ErrorCode code, Entry entry, std::string_view text, WritingHint hint) {
  throw CalculationError(code, entry, std::string(text), std::move(hint));
}

void ThrowError(ErrorCode code, Entry entry, std::string_view text, std::string_view checked_against) {
  throw CalculationError(code, entry, std::string(text), checked_against);
}

}  // namespace veltrane
