/*
 * Decodes UTF-8 through one strict step, ReadCodePoint, which the decoding functions repeat from a
 * moving position; they differ in what they do when it refuses: give up, stop counting, or put
 * U+FFFD and go on. Encoding has no failure result, since values UTF-8 cannot carry are replaced
 * first.
 */
#include "calc/utf8.h"

namespace veltrane {
namespace {

constexpr char32_t kReplacement = U'\uFFFD';

// Reads one code point at text[pos], advancing pos; nullopt (pos unchanged) if ill-formed.
std::optional<char32_t> ReadCodePoint(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return char32_t{lead};
  }

  std::size_t length;
  char32_t value;
  // The least value that needs this length: C0 80 decodes to 0, below 0x80, and is refused as
  // overlong.
  char32_t smallest;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() - pos < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) return std::nullopt;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    value = (value << 6) | (byte(pos + i) & 0x3F);
  }
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  pos += length;
  return value;
}

}  // namespace

std::optional<std::u32string> DecodeUtf8(std::string_view text) {
  std::u32string result;
  result.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const auto c = ReadCodePoint(text, pos);
    if (!c) return std::nullopt;
    result += *c;
  }
  return result;
}

std::optional<std::size_t> DecodeUtf8(std::string_view text, std::span<char32_t> out) {
  std::size_t written = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {  // ASCII, the common case
      // Nothing here checks the room in `out`; on nullopt it keeps what was written before the
      // ill-formed byte.
      out[written++] = static_cast<char32_t>(text[pos++]);
      continue;
    }
    const auto c = ReadCodePoint(text, pos);
    if (!c) return std::nullopt;
    out[written++] = *c;
  }
  return written;
}

std::size_t Utf8WellFormedLength(std::string_view text) {
  std::size_t count = 0;
  // The call in the condition advances pos. An optional holding U+0000 is still true, so a NUL
  // byte does not end the count.
  for (std::size_t pos = 0; pos < text.size() && ReadCodePoint(text, pos); ++count) {
  }
  return count;
}

std::u32string DecodeUtf8Lenient(std::string_view text) {
  std::u32string result;
  for (std::size_t pos = 0; pos < text.size();) {
    const auto c = ReadCodePoint(text, pos);
    if (c) {
      result += *c;
    } else {
      result += kReplacement;
      // ReadCodePoint left pos in place, so without this step the loop would not end. A cut-off E2
      // 82 gives two U+FFFD.
      ++pos;
    }
  }
  return result;
}

std::string EncodeUtf8(std::u32string_view code_points) {
  std::string result;
  for (char32_t c : code_points) {
    // Done before the length is chosen, so the replacement goes out as three bytes.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
      result += static_cast<char>(c);
    } else if (c < 0x800) {
      result += static_cast<char>(0xC0 | (c >> 6));
      result += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      result += static_cast<char>(0xE0 | (c >> 12));
      result += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      result += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      result += static_cast<char>(0xF0 | (c >> 18));
      result += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      result += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      result += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return result;
}

}  // namespace veltrane
