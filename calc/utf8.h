// UTF-8 to code points and back. Entries arrive as UTF-8; the number reader
// works on code points so that a locale's separators and digits compare whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veltrane {

// The code points of well-formed UTF-8; nullopt for overlong forms, surrogates,
// values above U+10FFFF and cut-off sequences.
std::optional<std::u32string> DecodeUtf8(std::string_view text);

// As DecodeUtf8, with each ill-formed byte read as U+FFFD: for quoting text in messages.
std::u32string DecodeUtf8Lenient(std::string_view text);

std::string EncodeUtf8(std::u32string_view code_points);

}  // namespace veltrane
