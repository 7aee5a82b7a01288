// Encodes palette images as one Windows .ico file: a directory of entries,
// then for each image a BITMAPINFOHEADER, its palette, the colour bitmap and
// the 1-bit transparency mask, both stored bottom row first.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "indexed_image.h"

namespace veltrane::icon {

// The images keep their order. Each must be 1 to kMaxIconSide pixels a side
// with 1 or 4 bits a pixel, as ToIndexedImage makes them.
std::vector<std::uint8_t> EncodeIco(std::span<const IndexedImage> images);

}  // namespace veltrane::icon
