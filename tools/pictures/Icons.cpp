// SPDX-License-Identifier: MIT
#include "Icons.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Drawing.h"
#include "Palette.h"

namespace pictures {

// Program icon: a closed envelope above a small blue-black-white flag.
void DrawIcon(Image& im, std::vector<bool>& clear) {
    const int x0 = 1, y0 = 2, x1 = 30, y1 = 20;  // envelope outline
    clear.assign(std::size_t(im.w * im.h), true);
    auto set = [&](int x, int y, Rgb c) {
        im.At(x, y) = c;
        clear[std::size_t(y * im.w + x)] = false;
    };
    auto line = [&](int ax, int ay, int bx, int by, Rgb c) {
        int dx = std::abs(bx - ax), dy = -std::abs(by - ay);
        int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1, err = dx + dy;
        for (;;) {
            set(ax, ay, c);
            if (ax == bx && ay == by) break;
            int e2 = 2 * err;
            if (e2 >= dy) err += dy, ax += sx;
            if (e2 <= dx) err += dx, ay += sy;
        }
    };
    // Face: grey and yellow in a checkerboard.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) set(x, y, (x + y) % 2 ? kYellow : kLightGrey);
    // Outline, then the folds: side flaps from the lower corners, top flap over them.
    line(x0, y0, x1, y0, kBlack);
    line(x0, y1, x1, y1, kBlack);
    line(x0, y0, x0, y1, kBlack);
    line(x1, y0, x1, y1, kBlack);
    line(x0 + 1, y1 - 1, 15, 13, kBlack);
    line(x1 - 1, y1 - 1, 16, 13, kBlack);
    line(x0 + 1, y0 + 1, 15, 13, kBlack);
    line(x1 - 1, y0 + 1, 16, 13, kBlack);
    // Shade below the top flap's point so it reads as lying on top.
    set(15, 14, kDarkGrey);
    set(16, 14, kDarkGrey);

    // Flag: three stripes, the white one edged so it shows on a light background.
    const int fx0 = 9, fx1 = 22, fy0 = 23;
    for (int y = 0; y < 9; ++y)
        for (int x = fx0; x <= fx1; ++x) set(x, fy0 + y, y < 3 ? kBlue : y < 6 ? kBlack : kWhite);
    for (int y = fy0 + 6; y < fy0 + 9; ++y) {
        set(fx0, y, kDarkGrey);
        set(fx1, y, kDarkGrey);
    }
    for (int x = fx0; x <= fx1; ++x) set(x, fy0 + 8, kDarkGrey);
}

// Desktop icon: the program icon's envelope above its flag, drawn anew for each size. The edges of
// the envelope and the flag fall on whole pixels and the lines grow with the size; every pixel is
// sampled on a grid, so the slanting folds are smooth. Everything else is see-through.
RgbaImage DesktopIcon(int size) {
    const double s = size;
    auto scaled = [s](double units, double least) {  // units of the 32-pixel design
        return std::max(least, double(std::lround(units * s / 32.0)));
    };
    const double line = std::max(1.0, double(std::lround(s / 40.0)));
    const double edge = std::max(1.0, double(std::lround(line / 2)));
    // Flag: three stripes at the bottom edge, centred.
    const double stripe = scaled(3, 2), flagW = 2 * scaled(7, 4);
    const double fx0 = (s - flagW) / 2, fx1 = fx0 + flagW, fy0 = s - 3 * stripe;
    // Envelope: the rest of the height above the flag, less a gap.
    const double ex0 = scaled(1, 1), ex1 = s - ex0, ey0 = scaled(2, 1);
    const double ey1 = fy0 - scaled(2, 1);
    const double px = s / 2, py = ey0 + std::round((ey1 - ey0) * 0.6);  // where the folds meet

    const Col ink{0, 0, 0}, faceTop{252, 240, 150}, faceBottom{232, 214, 104}, flap{255, 248, 186},
        shade{128, 128, 128}, blue{0, 114, 206}, white{255, 255, 255};

    // The colour at a point, or nothing where the icon is see-through.
    auto colourAt = [&](double x, double y, Col& c) {
        if (x >= fx0 && x < fx1 && y >= fy0) {
            if (y < fy0 + stripe)
                c = blue;
            else if (y < fy0 + 2 * stripe)
                c = ink;
            else if (x < fx0 + edge || x >= fx1 - edge || y >= s - edge)
                c = shade;  // the white stripe's edge, so it shows on a light background
            else
                c = white;
            return true;
        }
        if (x < ex0 || x >= ex1 || y < ey0 || y >= ey1) return false;
        if (x < ex0 + line || x >= ex1 - line || y < ey0 + line || y >= ey1 - line) {
            c = ink;
            return true;
        }
        const double half = line / 2;
        for (double cx : {ex0, ex1})
            for (double cy : {ey0, ey1})
                if (ToSegment(x, y, cx, cy, px, py) <= half) {
                    c = ink;
                    return true;
                }
        // Above both upper folds lies the top flap; a shadow under it shows that it lies on top.
        const double side = std::abs(x - px) / (px - ex0);  // 0 in the middle, 1 at the sides
        const double foldY = py - (py - ey0) * side;
        if (y < foldY) {
            c = flap;
            return true;
        }
        c = Mix(faceTop, faceBottom, (y - ey0) / (ey1 - ey0));
        const double fold =
            std::min(ToSegment(x, y, ex0, ey0, px, py), ToSegment(x, y, ex1, ey0, px, py));
        const double reach = half + std::max(1.0, line);
        if (fold < reach) c = Mix(c, shade, 0.5 * (reach - fold) / (reach - half));
        return true;
    };

    return DrawAt(size, size, 1.0, colourAt);
}

}  // namespace pictures
