// The Windows resource script, compiled by windres: one icon group of three
// images (32x32 1-bit, 32x32 4-bit, 16x16 4-bit) and a US English version
// block giving 1.0.0.0 and "1.00".
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "res_file.h"

namespace veltrane::testing {
namespace {

constexpr std::uint16_t kUsEnglish = 0x0409;

// A missing file and an empty one both give an empty vector, which SetUp reports as one failure.
// The unique_ptr does not call fclose on a null file.
std::vector<std::uint8_t> ReadFile(const char* path) {
  std::vector<std::uint8_t> bytes;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path, "rb"), &std::fclose);
  if (!file) return bytes;
  std::uint8_t buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) {
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  return bytes;
}

// Reads the file afresh for each test. OfType and Icon return pointers into resources_, so it must
// not change while they are in use.
class WindowsResources : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<std::uint8_t> bytes = ReadFile(VELTRANE_RES_FILE);
    ASSERT_FALSE(bytes.empty()) << VELTRANE_RES_FILE << " is missing or empty; the windres test makes it";
    std::string problem;
    std::optional<std::vector<Resource>> read = ReadResources(bytes, problem);
    ASSERT_TRUE(read.has_value()) << VELTRANE_RES_FILE << ": " << problem;
    resources_ = std::move(*read);
  }

  std::vector<const Resource*> OfType(std::uint16_t type) const {
    std::vector<const Resource*> found;
    for (const Resource& resource : resources_) {
      // A type given as text leaves the number at 0, so the number counts only when the text is
      // empty.
      if (resource.type.text.empty() && resource.type.number == type) found.push_back(&resource);
    }
    return found;
  }

  const Resource* Icon(std::uint16_t id) const {
    for (const Resource* icon : OfType(kIconType)) {
      if (icon->name.text.empty() && icon->name.number == id) return icon;
    }
    return nullptr;
  }

  std::vector<Resource> resources_;
};

TEST_F(WindowsResources, AreAllInUsEnglish) {
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(resources_.empty());
  for (const Resource& resource : resources_) {
    EXPECT_EQ(resource.language, kUsEnglish)
        << "resource of type " << resource.type.number << ", name " << resource.name.number;
  }
}

struct ExpectedImage {
  std::uint32_t width;
  std::uint32_t height;
  std::uint32_t colours;
  std::uint32_t bits;
};

// The group's data is a 6-byte header, with its kind at 2 and the number of images at 4, then 14
// bytes for each image: width, height and colours in a byte each, planes at 4, bits at 6, the size
// of the icon's data at 8 and the icon's number at 12.
TEST_F(WindowsResources, HoldOneIconGroupOfTheThreeImagesWithMasks) {
  const std::vector<const Resource*> groups = OfType(kIconGroupType);
  ASSERT_EQ(groups.size(), 1u);
  const std::vector<std::uint8_t>& group = groups[0]->data;
  ASSERT_GE(group.size(), 6u);
  EXPECT_EQ(LittleEndian16(group, 2), 1u) << "an icon group, not a cursor group";
  const std::vector<ExpectedImage> expected = {{32, 32, 2, 1}, {32, 32, 16, 4}, {16, 16, 16, 4}};
  ASSERT_EQ(LittleEndian16(group, 4), expected.size());
  // Three images make 6 + 14 * 3 = 48 bytes. This must stop the test on a mismatch, as the
  // group[at] reads in the loop have no bounds check.
  ASSERT_EQ(group.size(), 6u + 14u * expected.size());
  EXPECT_EQ(OfType(kIconType).size(), expected.size());

  for (std::size_t i = 0; i < expected.size(); ++i) {
    const std::size_t at = 6 + 14 * i;
    const ExpectedImage& want = expected[i];
    SCOPED_TRACE("image " + std::to_string(i) + " of the group");
    EXPECT_EQ(group[at], want.width);
    EXPECT_EQ(group[at + 1], want.height);
    EXPECT_EQ(group[at + 2], want.colours);
    EXPECT_EQ(LittleEndian16(group, at + 4), 1u) << "planes";
    EXPECT_EQ(LittleEndian16(group, at + 6), want.bits);

    // The group holds no pixels: this number is the name of the icon resource that does.
    const Resource* icon = Icon(static_cast<std::uint16_t>(LittleEndian16(group, at + 12)));
    ASSERT_NE(icon, nullptr) << "the group names an icon the file does not hold";
    EXPECT_EQ(icon->data.size(), LittleEndian32(group, at + 8)) << "size in the group";
    ASSERT_GE(icon->data.size(), 40u);
    EXPECT_EQ(LittleEndian32(icon->data, 4), want.width) << "bitmap width";
    // The bitmap's height counts the colour rows and the mask rows together, so a 32-pixel image
    // gives 64.
    EXPECT_EQ(LittleEndian32(icon->data, 8), 2 * want.height) << "bitmap and mask height";
    EXPECT_EQ(LittleEndian16(icon->data, 14), want.bits) << "bitmap bits a pixel";
    // Rows are padded to whole 32-bit words. For the 16-pixel image a colour row is 64 bits, so 8
    // bytes, and a mask row is 16 bits padded to 4 bytes.
    const std::uint32_t colour_row = (want.width * want.bits + 31) / 32 * 4;
    const std::uint32_t mask_row = (want.width + 31) / 32 * 4;
    // A palette entry takes 4 bytes. The 32x32 4-bit image comes to 40 + 64 + (16 + 4) * 32 = 744
    // bytes, the 1-bit one to 40 + 8 + (4 + 4) * 32 = 304.
    EXPECT_EQ(icon->data.size(), 40 + 4 * want.colours + (colour_row + mask_row) * want.height)
        << "header, palette, bitmap and mask";
  }
}

class VersionBlock : public WindowsResources {
 protected:
  void SetUp() override {
    WindowsResources::SetUp();
    // A failed ASSERT in the base SetUp returns from that function only. Without this check the
    // code would go on with no resources and add a second, misleading failure.
    if (HasFatalFailure()) return;
    const std::vector<const Resource*> versions = OfType(kVersionType);
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0]->name.number, 1u);
    std::string problem;
    std::optional<VersionNode> root = ReadVersionBlock(versions[0]->data, problem);
    ASSERT_TRUE(root.has_value()) << problem;
    root_ = std::move(*root);
  }

  VersionNode root_;
};

// Each version is two 32-bit values holding two 16-bit parts each, the high part first: 0x00010000
// is 1 and 0, and the value after it gives the last two parts.
TEST_F(VersionBlock, GivesFileAndProductVersion1000) {
  EXPECT_EQ(root_.key, "VS_VERSION_INFO");
  const std::vector<std::uint8_t>& fixed = root_.value;
  ASSERT_EQ(fixed.size(), 52u) << "VS_FIXEDFILEINFO";
  EXPECT_EQ(LittleEndian32(fixed, 0), 0xFEEF04BDu) << "signature";
  EXPECT_EQ(LittleEndian32(fixed, 8), 0x00010000u) << "file version 1.0";
  EXPECT_EQ(LittleEndian32(fixed, 12), 0x00000000u) << "file version .0.0";
  EXPECT_EQ(LittleEndian32(fixed, 16), 0x00010000u) << "product version 1.0";
  EXPECT_EQ(LittleEndian32(fixed, 20), 0x00000000u) << "product version .0.0";
  EXPECT_EQ(LittleEndian32(fixed, 32), 0x00040004u) << "for 32-bit Windows";
  EXPECT_EQ(LittleEndian32(fixed, 36), 1u) << "an application";
}

TEST_F(VersionBlock, GivesVersionText100InUsEnglishUnicode) {
  const VersionNode* strings = root_.Child("StringFileInfo");
  ASSERT_NE(strings, nullptr);
  ASSERT_EQ(strings->children.size(), 1u);
  const VersionNode& table = strings->children[0];
  // The table's key is its language and code page in hexadecimal: 0409, then 04B0, which is 1200,
  // UTF-16.
  EXPECT_EQ(table.key, "040904B0");
  const std::vector<std::pair<std::string, std::string>> values = {{"FileVersion", "1.00"},
                                                                   {"ProductVersion", "1.00"},
                                                                   {"ProductName", "Veltrane"},
                                                                   {"OriginalFilename", "veltrane.exe"}};
  for (const auto& [key, text] : values) {
    const VersionNode* value = table.Child(key);
    ASSERT_NE(value, nullptr) << key << " is missing";
    EXPECT_TRUE(value->is_text) << key;
    EXPECT_EQ(value->Text(), text) << key;
  }

  const VersionNode* variables = root_.Child("VarFileInfo");
  ASSERT_NE(variables, nullptr);
  const VersionNode* translation = variables->Child("Translation");
  ASSERT_NE(translation, nullptr);
  // The same pair as in the table's key, here as two binary 16-bit values with the low byte first.
  EXPECT_EQ(translation->value, (std::vector<std::uint8_t>{0x09, 0x04, 0xB0, 0x04}))
      << "language 0x0409, code page 1200";
}

}  // namespace
}  // namespace veltrane::testing
