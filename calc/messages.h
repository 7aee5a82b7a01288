// Every sentence the calculation shows a person, kept together so that they
// read alike and can be translated in one place.
#pragma once

#include <string>
#include <string_view>

#include "calc/error.h"

namespace veltrane {

// "The loan amount "12,5" is not a number as this locale writes numbers: ..."
std::string ErrorMessage(ErrorCode code, Entry entry, std::string_view text,
                         const WritingHint& hint);

}  // namespace veltrane
