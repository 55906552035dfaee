// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <cstdint>

namespace pindora {

// A window's outer rectangle, frame included, as the settings hold it: any
// values an int can take, so everything worked out from them is 64-bit.
struct WantedRect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// The wanted rectangle brought within the available area of a screen: no
// larger than that area (yet no smaller than `minimum`, nor than one pixel),
// and moved the least distance that puts it wholly on one of the `screens`.
// A rectangle that lies wholly on a screen comes back as it is. Without any
// screen only the size is held to the widgets' limits.
QRect FitOnScreens(const WantedRect& wanted, QSize minimum, const QList<QRect>& screens);

}  // namespace pindora
