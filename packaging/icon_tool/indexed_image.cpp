/*
 * Maps 32-bit pixels to palette indices and transparency flags, refusing whatever the palette
 * cannot hold exactly instead of picking a near colour. ToIndexedImage checks the depth, the size
 * and the pixel count before it reads a pixel, then walks the rows and stops at the first pixel it
 * cannot map. The helpers split a pixel into channels and word the refusals.
 */
#include "indexed_image.h"

#include <algorithm>
#include <cstdio>

#include "classic_palette.h"

namespace veltrane::icon {
namespace {

std::uint8_t Channel(std::uint32_t pixel, int shift) {
  return static_cast<std::uint8_t>((pixel >> shift) & 0xFFu);
}

std::string HexColour(const Rgb& colour) {
  // Room for "#", two hex digits a channel and the closing null: maroon gives "#800000".
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(colour.red),
                static_cast<unsigned>(colour.green), static_cast<unsigned>(colour.blue));
  return text;
}

std::string Where(int x, int y) { return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

}  // namespace

std::optional<IndexedImage> ToIndexedImage(int width, int height, std::span<const std::uint32_t> argb,
                                           int bits_per_pixel, std::string& problem) {
  const std::span<const Rgb> palette = PaletteForBits(bits_per_pixel);
  // An empty palette is how PaletteForBits answers an unsupported depth.
  if (palette.empty()) {
    problem = "an icon image has 1 or 4 bits a pixel, not " + std::to_string(bits_per_pixel);
    return std::nullopt;
  }
  if (width < 1 || height < 1 || width > kMaxIconSide || height > kMaxIconSide) {
    problem = "the image is " + std::to_string(width) + "x" + std::to_string(height) +
              "; an icon image is 1 to " + std::to_string(kMaxIconSide) + " pixels a side";
    return std::nullopt;
  }
  const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // The loop below indexes `argb` by width and height alone, so this equality keeps every read
  // inside the span.
  if (argb.size() != count) {
    problem =
        "the image should have " + std::to_string(count) + " pixels but has " + std::to_string(argb.size());
    return std::nullopt;
  }

  IndexedImage result;
  result.width = width;
  result.height = height;
  result.bits_per_pixel = bits_per_pixel;
  result.indices.reserve(count);
  result.transparent.reserve(count);

  for (int y = 0; y < result.height; ++y) {
    for (int x = 0; x < result.width; ++x) {
      const std::uint32_t pixel =
          argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
      const int alpha = Channel(pixel, 24);
      // The colour bits are ignored here, so 0x00123456 passes though neither palette has that
      // colour. The placeholder index keeps both vectors in step, as IndexAt and TransparentAt use
      // the same offset.
      if (alpha == 0) {
        result.indices.push_back(0);
        result.transparent.push_back(true);
        continue;
      }
      if (alpha != 255) {
        problem = Where(x, y) + " is partly transparent (alpha " + std::to_string(alpha) +
                  "); an icon pixel is either opaque or fully transparent";
        return std::nullopt;
      }
      const Rgb colour{Channel(pixel, 16), Channel(pixel, 8), Channel(pixel, 0)};
      const auto found = std::find(palette.begin(), palette.end(), colour);
      if (found == palette.end()) {
        problem = Where(x, y) + " has the colour " + HexColour(colour) + ", which is not in the " +
                  (bits_per_pixel == 1 ? std::string("black-and-white") : std::string("classic 16-colour")) +
                  " palette";
        return std::nullopt;
      }
      // The position in the palette is the index: with 4 bits, opaque red 0xFFFF0000 becomes 9.
      result.indices.push_back(static_cast<std::uint8_t>(found - palette.begin()));
      result.transparent.push_back(false);
    }
  }
  return result;
}

}  // namespace veltrane::icon
