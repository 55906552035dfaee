// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Image.h"

// PNG files of pictures with see-through parts: written for the finer toolbar pictures and the
// icons, and read back to compare what two files hold.
namespace pictures {

// A PNG file of the picture: 8-bit RGBA, not interlaced, each row filtered with the one of PNG's
// five filters whose output looks smallest, and the rows compressed with zlib at its best level.
std::vector<std::uint8_t> PngBytes(const RgbaImage& pic);

// What a PNG file holds, however it was compressed: the header's fields, the chunks' types in
// their order, and the pixel rows unfiltered, top to bottom. Two files that hold the same show the
// same picture.
struct PngContent {
    std::uint32_t width = 0, height = 0;
    int bitDepth = 0, colourType = 0, interlace = 0;
    std::vector<std::string> chunks;
    std::vector<std::uint8_t> pixels;
    friend bool operator==(const PngContent&, const PngContent&) = default;
};

// Whether the bytes start as a PNG file does.
bool IsPng(const std::vector<std::uint8_t>& file);

// The content of a PNG file of 8-bit RGBA, not interlaced, as PngBytes writes them. A file of any
// other kind, or one that is damaged (a chunk's check sum, the compressed data, the length of the
// rows), throws std::runtime_error.
PngContent ReadPng(const std::vector<std::uint8_t>& file);

}  // namespace pictures
