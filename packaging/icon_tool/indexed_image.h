// An icon image as palette indices and a transparency mask: what an .ico
// stores for an image of 1 or 4 bits a pixel.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace veltrane::icon {

struct IndexedImage {
  int width = 0;
  int height = 0;
  int bits_per_pixel = 0;             // 1 (black and white) or 4 (classic 16 colours)
  std::vector<std::uint8_t> indices;  // one palette index a pixel, rows from the top
  std::vector<bool> transparent;      // one flag a pixel, same order

  std::uint8_t IndexAt(int x, int y) const {
    return indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)];
  }
  bool TransparentAt(int x, int y) const {
    return transparent[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)];
  }
};

// The largest side an .ico directory entry can describe.
inline constexpr int kMaxIconSide = 256;

// Maps every pixel of an image, given as 0xAARRGGBB values row by row from the
// top, to the palette of `bits_per_pixel` (1 or 4).
// Fully transparent pixels become transparent; any other pixel must be opaque
// and exactly one of the palette's colours. On failure returns nothing and
// sets `problem` to a sentence naming the first pixel at fault.
std::optional<IndexedImage> ToIndexedImage(int width, int height, std::span<const std::uint32_t> argb,
                                           int bits_per_pixel, std::string& problem);

}  // namespace veltrane::icon
