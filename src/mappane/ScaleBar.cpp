// SPDX-License-Identifier: MIT
#include "mappane/ScaleBar.h"

#include <cmath>

namespace pindora::ScaleBar {

Bar Choose(double metresPerPixel, double mostPixels) {
    if (!(metresPerPixel > 0) || !(mostPixels > 0)) return {};
    const double most = metresPerPixel * mostPixels;
    if (most < 1) return {};
    // The power of ten at or below the longest length, then the largest of its 1, 2 and 5 times
    // that fits; the small allowance keeps a length that fits exactly from being lost to rounding.
    const double power = std::pow(10.0, std::floor(std::log10(most)));
    double metres = power;
    for (const double step : {2.0, 5.0})
        if (power * step <= most * (1 + 1e-9)) metres = power * step;
    if (power * 10 <= most * (1 + 1e-9)) metres = power * 10;
    const QString text = metres >= 1000 ? QStringLiteral("%1 km").arg(std::llround(metres / 1000))
                                        : QStringLiteral("%1 m").arg(std::llround(metres));
    return {metres, metres / metresPerPixel, text};
}

}  // namespace pindora::ScaleBar
