// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The map's scale bar: the longest round length (1, 2 or 5 times a power of ten metres) whose bar
// is no longer than the room given it, and its words, in metres below a kilometre.
namespace pindora::ScaleBar {

struct Bar {
    double metres = 0;
    double pixels = 0;
    QString text;  // "500 m", "2 km", "100 km"
    friend bool operator==(const Bar&, const Bar&) = default;
};

// For a map of `metresPerPixel`, a bar of at most `mostPixels`; none (0 metres) when not even a
// metre fits.
Bar Choose(double metresPerPixel, double mostPixels);

}  // namespace pindora::ScaleBar
