// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "Image.h"

namespace pictures {

// A PNG file of the picture: 8-bit RGBA, no filtering, and a zlib stream of stored (uncompressed)
// deflate blocks, so the bytes depend on nothing but the pixels.
std::vector<std::uint8_t> pngBytes(const RgbaImage& pic);

}  // namespace pictures
