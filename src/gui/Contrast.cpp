// SPDX-License-Identifier: MIT
#include "gui/Contrast.h"

#include <algorithm>
#include <cmath>

namespace pindora::Contrast {
namespace {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

}  // namespace

QColor Mix(const QColor& a, const QColor& b, double t) {
    const QColor x = a.toRgb();
    const QColor y = b.toRgb();
    const auto channel = [t](int from, int to) { return int(std::lround(from + (to - from) * t)); };
    return QColor(channel(x.red(), y.red()), channel(x.green(), y.green()),
                  channel(x.blue(), y.blue()), x.alpha());
}

double Luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

double Ratio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() <
           palette.color(QPalette::WindowText).lightness();
}

QColor Readable(const QColor& colour, const QColor& background, double ratio) {
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    const QColor towards = Ratio(white, background) >= Ratio(black, background) ? white : black;
    // Twenty steps find a mix within 5 % of the least one; the last is pure
    // white or black, whichever stands out more, and that has at least 4.58
    // to any background.
    for (int step = 0; step <= 20; ++step) {
        const QColor mixed = Mix(colour, towards, step / 20.0);
        if (Ratio(mixed, background) >= ratio) return mixed;
    }
    return towards;
}

}  // namespace pindora::Contrast
