// SPDX-License-Identifier: MIT
#include "gui/ScreenFit.h"

#include <QWidget>
#include <algorithm>
#include <limits>

namespace pindora {
namespace {

using Int = std::int64_t;

// A length no larger than `room`, yet at least `least` (and 1).
Int FitLength(Int wanted, Int room, Int least) {
    return std::max({std::min(wanted, room), least, Int{1}});
}

// The start nearest to `wanted` that keeps [start, start + length) within
// [from, from + room); `from` when the length is larger than the room.
Int FitStart(Int wanted, Int length, Int from, Int room) {
    return std::max(from, std::min(wanted, from + room - length));
}

}  // namespace

QRect FitOnScreens(const WantedRect& wanted, QSize minimum, const QList<QRect>& screens) {
    if (screens.isEmpty()) {
        const Int limit = QWIDGETSIZE_MAX;
        return QRect(static_cast<int>(std::clamp(wanted.left, -limit, limit)),
                     static_cast<int>(std::clamp(wanted.top, -limit, limit)),
                     static_cast<int>(FitLength(wanted.width, limit, minimum.width())),
                     static_cast<int>(FitLength(wanted.height, limit, minimum.height())));
    }
    QRect best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const QRect& screen : screens) {
        const Int width = FitLength(wanted.width, screen.width(), minimum.width());
        const Int height = FitLength(wanted.height, screen.height(), minimum.height());
        const Int left = FitStart(wanted.left, width, screen.left(), screen.width());
        const Int top = FitStart(wanted.top, height, screen.top(), screen.height());
        const double dx = static_cast<double>(left - wanted.left);
        const double dy = static_cast<double>(top - wanted.top);
        const double distance = dx * dx + dy * dy;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                         static_cast<int>(height));
        }
    }
    return best;
}

}  // namespace pindora
