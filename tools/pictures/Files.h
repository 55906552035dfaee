// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <vector>

#include "Image.h"
#include "Palette.h"

// Writing the picture files: Windows bitmaps, icons and PNG files.
namespace pictures {

// An uncompressed BMP of an indexed picture, at 4 or 8 bits per pixel.
void WriteBmp(const std::filesystem::path& path, const Indexed& pic, int bits);

// A classic one-image icon: 16-colour colour bitmap followed by its 1-bit AND mask, which is set
// where `clear` is.
void WriteIco(const std::filesystem::path& path, const Indexed& pic,
              const std::vector<bool>& clear);

// A PNG file of the picture (PngBytes).
void WritePng(const std::filesystem::path& path, const RgbaImage& pic);

// The icon of the Windows program files: one image per size, as Explorer, the Start menu and the
// task bar pick them. Below 256 pixels each is a 32-bit bitmap with its alpha channel and the
// 1-bit mask that older readers use; the 256-pixel one is a PNG, as icon files hold that size.
void WriteIcoSizes(const std::filesystem::path& path, const std::vector<RgbaImage>& pics);

}  // namespace pictures
