// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "Image.h"

// The program's icon: a closed envelope above a small blue-black-white flag.
namespace pictures {

// The classic 32 x 32 icon in 16 colours; `clear` is set where it is see-through.
void DrawIcon(Image& im, std::vector<bool>& clear);

// The icon drawn anew for one size of the desktop's icon theme, see-through around it.
RgbaImage DesktopIcon(int size);

}  // namespace pictures
