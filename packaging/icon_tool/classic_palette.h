// The colours an icon image may use: the classic 16-colour palette, in the
// order Windows numbers it, and its black-and-white subset for 1-bit images.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace veltrane::icon {

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr std::array<Rgb, 16> kClassicPalette{{
    {0x00, 0x00, 0x00},  // black
    {0x80, 0x00, 0x00},  // maroon
    {0x00, 0x80, 0x00},  // green
    {0x80, 0x80, 0x00},  // olive
    {0x00, 0x00, 0x80},  // navy
    {0x80, 0x00, 0x80},  // purple
    {0x00, 0x80, 0x80},  // teal
    {0xC0, 0xC0, 0xC0},  // silver
    {0x80, 0x80, 0x80},  // grey
    {0xFF, 0x00, 0x00},  // red
    {0x00, 0xFF, 0x00},  // lime
    {0xFF, 0xFF, 0x00},  // yellow
    {0x00, 0x00, 0xFF},  // blue
    {0xFF, 0x00, 0xFF},  // fuchsia
    {0x00, 0xFF, 0xFF},  // aqua
    {0xFF, 0xFF, 0xFF},  // white
}};

inline constexpr std::array<Rgb, 2> kMonochromePalette{{
    {0x00, 0x00, 0x00},  // black
    {0xFF, 0xFF, 0xFF},  // white
}};

// The palette of an image with 1 or 4 bits a pixel; empty for any other depth.
constexpr std::span<const Rgb> PaletteForBits(int bits_per_pixel) {
  switch (bits_per_pixel) {
    case 1: return kMonochromePalette;
    case 4: return kClassicPalette;
    default: return {};
  }
}

}  // namespace veltrane::icon
