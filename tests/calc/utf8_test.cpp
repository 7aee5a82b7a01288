// The decoder itself: a broken one would let "\xC0\xB1\xC0\xB2" read as 12.
#include "calc/utf8.h"

#include <gtest/gtest.h>

#include "calc/number_text.h"
#include "test_locales.h"

namespace veltrane {
namespace {

TEST(Utf8, DecodesEachLengthToItsLimits) {
  // The rows pair the smallest and largest code point of a length, and U+D7FF and U+E000 stand on
  // either side of the surrogates. The last row mixes one, two and three-byte digits.
  const std::pair<std::string, std::u32string> rows[] = {
      {"", U""},
      {"\x7F", U"\x7F"},
      {"\xC2\x80", U"\u0080"},
      {"\xDF\xBF", U"\u07FF"},
      {"\xE0\xA0\x80", U"\u0800"},
      {"\xED\x9F\xBF", U"\uD7FF"},
      {"\xEE\x80\x80", U"\uE000"},
      {"\xEF\xBF\xBF", U"\uFFFF"},
      {"\xF0\x90\x80\x80", U"\U00010000"},
      {"\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
      {"1\xD9\xA5\xEF\xBC\x92", U"1\u0665\uFF12"},
  };
  for (const auto& [bytes, code_points] : rows) {
    EXPECT_EQ(DecodeUtf8(bytes), code_points);
    // Each code point takes at least one byte, so a buffer as long as the bytes always has room.
    // The count returned says how much of it was filled.
    std::u32string buffer(bytes.size(), U'\0');
    const auto written = DecodeUtf8(bytes, buffer);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(buffer.substr(0, *written), code_points);
    EXPECT_EQ(EncodeUtf8(code_points), bytes);
    EXPECT_EQ(Utf8WellFormedLength(bytes), code_points.size());
  }
}

struct IllFormed {
  const char* what;
  std::string bytes;
  std::size_t well_formed_before;  // code points before the fault
};

// Every row goes through both decoders, the length count and the number reader, so that none of
// them accepts what another refuses.
TEST(Utf8, RefusesWhatIsNotUtf8) {
  const IllFormed rows[] = {
      {"overlong 1 in two bytes", "\xC0\xB1", 0},
      {"overlong 12", "\xC0\xB1\xC0\xB2", 0},
      {"overlong NUL", "\xC0\x80", 0},
      {"overlong U+007F", "\xC1\xBF", 0},
      {"overlong U+07FF in three bytes", "\xE0\x9F\xBF", 0},
      {"overlong U+FFFF in four bytes", "\xF0\x8F\xBF\xBF", 0},
      {"first surrogate", "\xED\xA0\x80", 0},
      {"last surrogate", "\xED\xBF\xBF", 0},
      {"surrogate pair as CESU-8", "\xED\xA0\xBD\xED\xB8\x80", 0},
      {"above U+10FFFF", "\xF4\x90\x80\x80", 0},
      {"five-byte lead", "\xF8\x88\x80\x80\x80", 0},
      {"lead byte FF", "1\xFF", 1},
      {"continuation alone", "1\x80", 1},
      {"cut-off two bytes", "12\xC2", 2},
      {"cut-off three bytes", "\xE2\x82", 0},
      {"cut-off four bytes", "5\xF0\x9F\x98", 1},
      {"continuation missing in the middle", "\xE2\x41\xAC", 0},
  };
  for (const IllFormed& row : rows) {
    EXPECT_FALSE(DecodeUtf8(row.bytes).has_value()) << row.what;
    std::u32string buffer(row.bytes.size(), U'\0');
    EXPECT_FALSE(DecodeUtf8(row.bytes, buffer).has_value()) << row.what;
    // Counting stops at the first fault: "5" followed by a cut-off four-byte sequence gives 1.
    EXPECT_EQ(Utf8WellFormedLength(row.bytes), row.well_formed_before) << row.what;
    // And so the reader refuses the text, saying it is not UTF-8.
    try {
      ParseDouble(row.bytes, testing::TestLocale("en_US"), Entry::kAnnualRate);
      // Reached only if ParseDouble returned instead of throwing.
      ADD_FAILURE() << row.what << " was read";
    } catch (const CalculationError& error) {
      EXPECT_EQ(error.code(), ErrorCode::kNotANumber) << row.what;
      // The code alone would also fit other unreadable text, so the message has to name the
      // encoding.
      EXPECT_NE(std::string(error.what()).find("not UTF-8"), std::string::npos) << row.what;
    }
  }
}

TEST(Utf8, LenientDecodingMarksEachBadByte) {
  // The literal is split because a hex escape takes in every hex digit after it: "\xFF2" would be
  // a single escape. Each bad byte gets its own mark, so five bytes give five code points.
  EXPECT_EQ(DecodeUtf8Lenient("1\xFF"
                              "2\xC0\xB1"),
            U"1\uFFFD2\uFFFD\uFFFD");
  // A cut-off sequence is marked byte by byte too, not once as a whole.
  EXPECT_EQ(DecodeUtf8Lenient("\xE2\x82"), U"\uFFFD\uFFFD");
}

}  // namespace
}  // namespace veltrane
