// The icon tool's image code: which pixels it accepts, and the bytes of the
// .ico it writes (directory, header, palette, bottom-up bitmap and mask).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "classic_palette.h"
#include "ico_file.h"
#include "indexed_image.h"

namespace veltrane::icon {
namespace {

// Pixels are 0xAARRGGBB: a top byte of FF is opaque and 00 is clear.
constexpr std::uint32_t kClear = 0x00000000u;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kYellow = 0xFFFFFF00u;
constexpr std::uint32_t kNavy = 0xFF000080u;

// For images that must convert. ASSERT cannot be used in a function that returns a value, so a
// failure is recorded with its problem text and an empty image goes back to the caller.
IndexedImage Indexed(int width, int height, const std::vector<std::uint32_t>& argb, int bits) {
  std::string problem;
  std::optional<IndexedImage> image = ToIndexedImage(width, height, argb, bits, problem);
  EXPECT_TRUE(image.has_value()) << problem;
  return image.value_or(IndexedImage{});
}

// Reads little-endian, low byte first: 28 00 gives 40. at() throws if the file is too short,
// rather than reading past its end.
std::uint32_t U16At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes.at(at)) | static_cast<std::uint32_t>(bytes.at(at + 1)) << 8;
}

std::uint32_t U32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return U16At(bytes, at) | U16At(bytes, at + 2) << 16;
}

// problem_mentions is only a part of the expected message, so the wording around it may change.
struct RejectedCase {
  const char* name;
  int width;
  int height;
  std::vector<std::uint32_t> argb;
  int bits;
  const char* problem_mentions;
};

TEST(ToIndexedImage, RejectsWhatAnIconCannotHoldAndSaysWhere) {
  // Apart from the count case, argb holds exactly width x height pixels, so a wrong count cannot
  // be the reason for the refusal. Positions are (column, row) from the top left: the fourth pixel
  // of a 2x2 image is (1, 1).
  const std::vector<RejectedCase> cases = {
      {"depth other than 1 or 4", 1, 1, {kBlack}, 8, "1 or 4 bits"},
      {"no pixels", 0, 1, {}, 4, "0x1"},
      {"wider than 256", 257, 1, std::vector<std::uint32_t>(257, kBlack), 4, "257x1"},
      {"pixel count not width times height", 2, 2, {kBlack, kBlack, kBlack}, 4, "has 3"},
      {"partly transparent", 2, 1, {kBlack, 0x80FFFFFFu}, 4, "pixel (1, 0) is partly transparent"},
      {"colour outside the 16",
       2,
       2,
       {kBlack, kBlack, kBlack, 0xFF123456u},
       4,
       "pixel (1, 1) has the colour #123456"},
      {"red in a black-and-white image",
       1,
       2,
       {kWhite, kRed},
       1,
       "pixel (0, 1) has the colour #FF0000, which is not in the black-and-white"},
  };
  for (const RejectedCase& c : cases) {
    std::string problem;
    EXPECT_FALSE(ToIndexedImage(c.width, c.height, c.argb, c.bits, problem).has_value()) << c.name;
    EXPECT_NE(problem.find(c.problem_mentions), std::string::npos)
        << c.name << ": the problem reads \"" << problem << "\"";
  }
}

TEST(ToIndexedImage, NumbersEachClassicColourAsWindowsDoesAndKeepsTransparency) {
  std::vector<std::uint32_t> argb;
  for (const Rgb& colour : kClassicPalette) {
    // The palette has no alpha, so FF is added to make each colour opaque. The channels are
    // widened before the shift to fill their places in the 32-bit pixel.
    argb.push_back(0xFF000000u | std::uint32_t{colour.red} << 16 | std::uint32_t{colour.green} << 8 |
                   colour.blue);
  }
  argb.push_back(kClear);
  argb.push_back(0x00FF00FFu);  // transparent whatever its colour
  // 16 palette colours and two clear pixels in one row, so the column of a colour is also the
  // index it must get.
  const IndexedImage image = Indexed(18, 1, argb, 4);
  ASSERT_EQ(image.indices.size(), 18u);
  for (int x = 0; x < 16; ++x) {
    EXPECT_EQ(image.IndexAt(x, 0), x) << "classic colour " << x;
    EXPECT_FALSE(image.TransparentAt(x, 0)) << "classic colour " << x;
  }
  EXPECT_TRUE(image.TransparentAt(16, 0));
  EXPECT_TRUE(image.TransparentAt(17, 0));
  // With one bit a pixel, white is index 1, not the 15 it has among the 16 colours.
  EXPECT_EQ(Indexed(2, 1, {kBlack, kWhite}, 1).indices, (std::vector<std::uint8_t>{0, 1}));
}

// A 3x2 image of 4 bits a pixel, top row red, clear, yellow; bottom row navy,
// white, black. Rows are padded to 4 bytes and stored bottom row first.
TEST(EncodeIco, WritesDirectoryHeaderPaletteBitmapAndMaskOfOneImage) {
  const IndexedImage image = Indexed(3, 2, {kRed, kClear, kYellow, kNavy, kWhite, kBlack}, 4);
  const std::vector<std::uint8_t> ico = EncodeIco(std::vector<IndexedImage>{image});

  // Header, 16 palette entries of 4 bytes, two bitmap rows and two mask rows: 120 bytes. A bitmap
  // row needs 12 bits and a mask row 3, and both are padded to 4 bytes.
  const std::size_t image_bytes = 40 + 16 * 4 + 2 * 4 + 2 * 4;
  // The fixed offsets below hold only for this size, so a mismatch ends the test here.
  ASSERT_EQ(ico.size(), 6 + 16 + image_bytes);
  // The first 22 bytes are the 6-byte file header and one 16-byte entry. The image size fits the
  // entry's lowest byte because 120 is below 256.
  const std::vector<std::uint8_t> directory(ico.begin(), ico.begin() + 22);
  EXPECT_EQ(directory, (std::vector<std::uint8_t>{0,
                                                  0,
                                                  1,
                                                  0,
                                                  1,
                                                  0,  // icon, one image
                                                  3,
                                                  2,
                                                  16,
                                                  0,
                                                  1,
                                                  0,
                                                  4,
                                                  0,  // 3x2, 16 colours, 1 plane, 4 bits
                                                  static_cast<std::uint8_t>(image_bytes),
                                                  0,
                                                  0,
                                                  0,  // its size
                                                  22,
                                                  0,
                                                  0,
                                                  0}));  // and where it starts

  // The bitmap header starts at 22, right after the directory, so each offset here is 22 plus the
  // field's place in that header.
  EXPECT_EQ(U32At(ico, 22), 40u);  // header size
  EXPECT_EQ(U32At(ico, 26), 3u);   // width
  EXPECT_EQ(U32At(ico, 30), 4u);   // twice the height: bitmap and mask
  EXPECT_EQ(U16At(ico, 34), 1u);   // planes
  EXPECT_EQ(U16At(ico, 36), 4u);   // bits a pixel
  EXPECT_EQ(U32At(ico, 38), 0u);   // uncompressed
  EXPECT_EQ(U32At(ico, 42), 16u);  // bitmap and mask bytes
  EXPECT_EQ(U32At(ico, 54), 16u);  // colours used

  // Palette entries are stored blue, green, red, 0.
  const std::size_t palette = 62;
  const auto entry = [&](std::size_t index) {
    const auto at = ico.begin() + static_cast<std::ptrdiff_t>(palette + 4 * index);
    return std::vector<std::uint8_t>(at, at + 4);
  };
  // These colours have unequal red and blue, so swapping the two channels would show.
  EXPECT_EQ(entry(3), (std::vector<std::uint8_t>{0x00, 0x80, 0x80, 0})) << "olive";
  EXPECT_EQ(entry(9), (std::vector<std::uint8_t>{0x00, 0x00, 0xFF, 0})) << "red";
  EXPECT_EQ(entry(12), (std::vector<std::uint8_t>{0xFF, 0x00, 0x00, 0})) << "blue";

  const std::vector<std::uint8_t> bitmap_and_mask(ico.begin() + palette + 64, ico.end());
  // Two pixels share a byte with the left one in the high half: navy 4 and white 15 make 0x4F. The
  // mask has one bit a pixel from the high bit, so the middle of three is 0x40.
  EXPECT_EQ(bitmap_and_mask,
            (std::vector<std::uint8_t>{0x4F, 0x00, 0, 0,  // bottom row: navy 4, white 15, black 0
                                       0x90, 0xB0, 0, 0,  // top row: red 9, clear as 0, yellow 11
                                       0x00, 0, 0, 0,     // mask of the bottom row: all opaque
                                       0x40, 0, 0, 0}));  // mask of the top row: the middle is clear
}

TEST(EncodeIco, PacksOneBitPixelsFromTheHighBitAcrossBytes) {
  // Nine pixels: white, black, white, white, clear, black, black, black, white.
  const IndexedImage image =
      Indexed(9, 1, {kWhite, kBlack, kWhite, kWhite, kClear, kBlack, kBlack, kBlack, kWhite}, 1);
  const std::vector<std::uint8_t> ico = EncodeIco(std::vector<IndexedImage>{image});
  ASSERT_EQ(ico.size(), 22u + 40u + 2u * 4u + 4u + 4u);
  EXPECT_EQ(ico[8], 2u) << "colour count of a 1-bit image";
  EXPECT_EQ(U32At(ico, 22 + 32), 2u) << "colours used";
  EXPECT_EQ(U32At(ico, 62), 0x00000000u) << "palette entry 0 is black";
  // The entry's bytes are FF FF FF 00, which read low byte first give 0x00FFFFFF.
  EXPECT_EQ(U32At(ico, 66), 0x00FFFFFFu) << "palette entry 1 is white";
  // The two-entry palette takes 8 bytes from 62, so the rows start at 70.
  const std::vector<std::uint8_t> rows(ico.begin() + 70, ico.end());
  EXPECT_EQ(rows, (std::vector<std::uint8_t>{0xB0, 0x80, 0, 0,     // 1011 0000 1...
                                             0x08, 0x00, 0, 0}));  // mask: the fifth is clear
}

TEST(EncodeIco, ChainsImagesOneAfterAnotherAndWritesSide256AsZero) {
  // Size and depth differ between the three images, so an offset worked out from the wrong image
  // would not match.
  const IndexedImage large = Indexed(256, 256, std::vector<std::uint32_t>(256 * 256, kBlack), 4);
  const IndexedImage small = Indexed(16, 16, std::vector<std::uint32_t>(16 * 16, kWhite), 1);
  const IndexedImage medium = Indexed(32, 32, std::vector<std::uint32_t>(32 * 32, kRed), 4);
  const std::vector<std::uint8_t> ico = EncodeIco(std::vector<IndexedImage>{large, small, medium});

  ASSERT_EQ(U16At(ico, 4), 3u);
  // The directory has one byte for each side and 256 does not fit, so 0 stands for it.
  EXPECT_EQ(ico[6], 0u) << "width 256";
  EXPECT_EQ(ico[7], 0u) << "height 256";
  // The first image starts after the 6-byte header and three 16-byte entries, at 54.
  std::uint32_t expected_offset = 6 + 3 * 16;
  for (std::size_t entry = 0; entry < 3; ++entry) {
    const std::size_t at = 6 + 16 * entry;
    EXPECT_EQ(U32At(ico, at + 12), expected_offset) << "image " << entry << " starts";
    EXPECT_EQ(U32At(ico, expected_offset), 40u) << "image " << entry << " header";
    // Adding the size stored in the entry gives the next start: 54 + 41,064 = 41,118, then + 176 =
    // 41,294, then + 744 = 42,038, the end of the file.
    expected_offset += U32At(ico, at + 8);
  }
  EXPECT_EQ(expected_offset, ico.size()) << "the last image ends the file";
}

}  // namespace
}  // namespace veltrane::icon
