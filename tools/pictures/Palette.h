// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "Image.h"

// Palette reduction: the bitmaps hold a palette of 16 or 256 colours and an index per pixel.
namespace pictures {

// The colours of the 16-colour palette that the drawings name.
inline constexpr Rgb kBlack{0, 0, 0}, kDarkBlue{0, 0, 128}, kLightGrey{192, 192, 192},
    kDarkGrey{128, 128, 128}, kWhite{255, 255, 255}, kYellow{255, 255, 0}, kBlue{0, 0, 255};

// A picture as a palette and an index into it per pixel.
struct Indexed {
    int w = 0, h = 0;
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> index;  // rows top to bottom
};

// The picture in the standard 16-colour Windows palette, which must hold every one of its colours.
Indexed ToVga16(const Image& im);

// Reduces a picture to at most 256 colours by median cut. The colour `key` keeps its own palette
// entry: pixels of exactly that colour stay exact, and no other pixel is ever mapped onto it.
Indexed ToPalette256(const Image& im, Rgb key);

}  // namespace pictures
