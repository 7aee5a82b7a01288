#include "ico_file.h"

#include <cstddef>

#include "classic_palette.h"

namespace veltrane::icon {
namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER
constexpr std::uint32_t kDirectorySize = 6;    // ICONDIR
constexpr std::uint32_t kEntrySize = 16;       // ICONDIRENTRY

class LittleEndianWriter {
 public:
  explicit LittleEndianWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void U8(std::uint32_t value) { out_.push_back(static_cast<std::uint8_t>(value & 0xFFu)); }
  void U16(std::uint32_t value) {
    U8(value);
    U8(value >> 8);
  }
  void U32(std::uint32_t value) {
    U16(value & 0xFFFFu);
    U16(value >> 16);
  }

 private:
  std::vector<std::uint8_t>& out_;
};

// Bitmap rows are padded to a whole number of 32-bit words.
std::uint32_t RowBytes(int width, int bits_per_pixel) {
  const auto bits = static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(bits_per_pixel);
  return (bits + 31u) / 32u * 4u;
}

std::uint32_t ColourCount(const IndexedImage& image) {
  return 1u << static_cast<unsigned>(image.bits_per_pixel);
}

std::uint32_t BitmapBytes(const IndexedImage& image) {
  const auto height = static_cast<std::uint32_t>(image.height);
  return RowBytes(image.width, image.bits_per_pixel) * height + RowBytes(image.width, 1) * height;
}

std::uint32_t ImageBytes(const IndexedImage& image) {
  return kInfoHeaderSize + 4u * ColourCount(image) + BitmapBytes(image);
}

// Packs one row, first pixel in the most significant bits of the first byte.
template <typename ValueOf>
void PackRow(std::vector<std::uint8_t>& out, int width, int bits_per_pixel, ValueOf value_of) {
  const std::size_t start = out.size();
  out.resize(start + RowBytes(width, bits_per_pixel), 0);
  const int per_byte = 8 / bits_per_pixel;
  for (int x = 0; x < width; ++x) {
    const int shift = 8 - bits_per_pixel * (x % per_byte + 1);
    out[start + static_cast<std::size_t>(x / per_byte)] |= static_cast<std::uint8_t>(value_of(x) << shift);
  }
}

void WriteImage(std::vector<std::uint8_t>& out, const IndexedImage& image) {
  LittleEndianWriter write(out);
  write.U32(kInfoHeaderSize);
  write.U32(static_cast<std::uint32_t>(image.width));
  write.U32(2u * static_cast<std::uint32_t>(image.height));  // colour bitmap and mask together
  write.U16(1);                                              // planes
  write.U16(static_cast<std::uint32_t>(image.bits_per_pixel));
  write.U32(0);  // no compression
  write.U32(BitmapBytes(image));
  write.U32(0);  // no preferred resolution
  write.U32(0);
  write.U32(ColourCount(image));
  write.U32(0);  // every colour matters

  for (const Rgb& colour : PaletteForBits(image.bits_per_pixel)) {
    write.U8(colour.blue);
    write.U8(colour.green);
    write.U8(colour.red);
    write.U8(0);
  }
  for (int y = image.height - 1; y >= 0; --y) {
    // A transparent pixel is colour 0 under a set mask bit, so that it leaves
    // the screen as it was.
    PackRow(out, image.width, image.bits_per_pixel, [&](int x) {
      return image.TransparentAt(x, y) ? 0u : static_cast<unsigned>(image.IndexAt(x, y));
    });
  }
  for (int y = image.height - 1; y >= 0; --y) {
    PackRow(out, image.width, 1, [&](int x) { return image.TransparentAt(x, y) ? 1u : 0u; });
  }
}

}  // namespace

std::vector<std::uint8_t> EncodeIco(std::span<const IndexedImage> images) {
  std::vector<std::uint8_t> out;
  LittleEndianWriter write(out);
  write.U16(0);  // reserved
  write.U16(1);  // an icon, not a cursor
  write.U16(static_cast<std::uint32_t>(images.size()));

  std::uint32_t offset = kDirectorySize + kEntrySize * static_cast<std::uint32_t>(images.size());
  for (const IndexedImage& image : images) {
    // A side of 256 is written as 0.
    write.U8(static_cast<std::uint32_t>(image.width) % 256u);
    write.U8(static_cast<std::uint32_t>(image.height) % 256u);
    write.U8(ColourCount(image) % 256u);
    write.U8(0);   // reserved
    write.U16(1);  // planes
    write.U16(static_cast<std::uint32_t>(image.bits_per_pixel));
    write.U32(ImageBytes(image));
    write.U32(offset);
    offset += ImageBytes(image);
  }
  for (const IndexedImage& image : images) WriteImage(out, image);
  return out;
}

}  // namespace veltrane::icon
