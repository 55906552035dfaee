// SPDX-License-Identifier: MIT
// The toolbar's map: a map sheet folded in three, with land, a lake, a river and a road on it, and
// a red pin standing on it.
#include <algorithm>
#include <cmath>

#include "Toolbar.h"

namespace pictures {
namespace {

// The sheet's three panels, between these columns; each panel slants, the first and the last
// rising to the right, the middle one falling, so that the folds stand out.
constexpr double kFolds[] = {2.0, 9.0, 16.0, 23.0};
constexpr double kTopLow = 6.0, kTopHigh = 4.0, kHeight = 15.0;

// The top of the sheet at column u.
double SheetTop(double u) {
    const int panel = std::clamp(int((u - kFolds[0]) / 7.0), 0, 2);
    const double along = (u - kFolds[panel]) / 7.0;  // 0 at the panel's left edge, 1 at its right
    return panel == 1 ? kTopHigh + (kTopLow - kTopHigh) * along
                      : kTopLow - (kTopLow - kTopHigh) * along;
}

// What the sheet shows at a point of the unfolded sheet (x across, y down from its top).
Col Printed(double x, double y) {
    const Col paper{244, 236, 204}, forest{150, 190, 110}, water{96, 156, 216}, road{216, 72, 40};
    // A lake in the upper left, a river from it down to the lower right.
    const double lake = std::hypot((x - 5.0) / 3.6, (y - 4.0) / 2.6);
    const double riverX = 6.5 + y * 0.55 + std::sin(y * 0.7) * 1.3;
    if (lake < 1.0 || (y > 4.0 && std::abs(x - riverX) < 0.7)) return water;
    // A road across the sheet, below the middle.
    const double roadY = 10.5 - x * 0.12 + std::sin(x * 0.5) * 0.8;
    if (std::abs(y - roadY) < 0.55) return road;
    // Forest in the lower left and the upper right.
    if (std::hypot((x - 3.5) / 3.0, (y - 12.5) / 2.0) < 1.0 ||
        std::hypot((x - 17.0) / 3.6, (y - 5.0) / 3.0) < 1.0)
        return forest;
    return paper;
}

// The pin: a round red head over a point whose tip stands on the sheet.
constexpr double kPinX = 16.0, kPinTip = 13.0, kHeadY = 6.2, kHeadRadius = 4.0;

bool PinAt(double u, double v, Col& c) {
    const Col red{224, 0, 0}, shade{128, 0, 0}, light{255, 150, 130}, outline{96, 0, 0};
    // How far a point lies inside the head, and inside the point: a triangle from the head's
    // sides at its centre down to the tip.
    const double inHead = kHeadRadius - std::hypot(u - kPinX, v - kHeadY);
    const double slope = kHeadRadius / (kPinTip - kHeadY);
    const double inPoint =
        v < kHeadY || v > kPinTip
            ? -1.0
            : ((kPinTip - v) * slope - std::abs(u - kPinX)) / std::hypot(1.0, slope);
    const double inside = std::max(inHead, inPoint);
    if (inside < 0) return false;
    if (inside < 0.8) {
        c = outline;
        return true;
    }
    if (inHead < 0.8) {
        c = Mix(red, shade, 0.5);
        return true;
    }
    // The head, lit from the upper left, with a highlight and a white hole in the middle.
    if (inHead > kHeadRadius - 1.2) {
        c = {255, 255, 255};
        return true;
    }
    const double lit = std::clamp((u - kPinX + v - kHeadY) / (2 * kHeadRadius) + 0.5, 0.0, 1.0);
    c = Mix(red, shade, lit * 0.7);
    if (std::hypot(u - (kPinX - 1.8), v - (kHeadY - 1.8)) < 0.9) c = light;
    return true;
}

}  // namespace

bool MapAt(double u, double v, Col& c) {
    if (PinAt(u, v, c)) return true;
    if (u < kFolds[0] || u >= kFolds[3]) return false;
    const double top = SheetTop(u), y = v - top;
    if (y < 0 || y >= kHeight) return false;
    const Col edge{92, 84, 64};
    const bool middle = u >= kFolds[1] && u < kFolds[2];
    // The sheet's edge.
    if (u < kFolds[0] + 1.0 || u >= kFolds[3] - 1.0 || y < 1.0 || y >= kHeight - 1.0) {
        c = edge;
        return true;
    }
    // The pin's shadow on the sheet, to the lower right of its tip.
    const double shadow = std::hypot((u - kPinX - 1.6) / 2.2, (v - kPinTip - 0.6) / 0.9);
    c = Printed(u, y);
    // The first and the last panel face the light, the middle one away from it.
    c = c * (middle ? 0.8 : 1.0);
    // A crease along each fold, on the bitmap the column left of it.
    for (const double fold : {kFolds[1], kFolds[2]})
        if (u >= fold - 0.6 && u < fold + 0.2) c = Mix(c, edge, 0.7);
    if (shadow < 1.0) c = Mix(c, edge, 0.45);
    return true;
}

// The bitmap takes each pixel's colour at its centre, so that its lines stay one pixel wide and
// their colours pure.
Image MapPicture(Rgb key) {
    Image im(24, 24, key);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if (Col c; MapAt(x + 0.5, y + 0.5, c)) im.At(x, y) = ToRgb(c);
    return im;
}

}  // namespace pictures
