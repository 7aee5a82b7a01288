// UTF-8 to code points and back. Entries arrive as UTF-8; the number reader
// works on code points so that a locale's separators and digits compare whole.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace veltrane {

// The code points of well-formed UTF-8; nullopt for overlong forms, surrogates,
// values above U+10FFFF and cut-off sequences.
std::optional<std::u32string> DecodeUtf8(std::string_view text);

// As DecodeUtf8, into `out`, which must hold text.size() code points (never
// fewer bytes than code points): how many it wrote, or nullopt. Lets a caller
// decode a short text into a buffer of its own, without allocating.
std::optional<std::size_t> DecodeUtf8(std::string_view text, std::span<char32_t> out);

// How many code points stand before the first ill-formed sequence: 1 for "1\xFF2".
std::size_t Utf8WellFormedLength(std::string_view text);

// As DecodeUtf8, with each ill-formed byte read as U+FFFD: for quoting text in messages.
std::u32string DecodeUtf8Lenient(std::string_view text);

std::string EncodeUtf8(std::u32string_view code_points);

}  // namespace veltrane
