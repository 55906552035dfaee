// SPDX-License-Identifier: MIT
// The toolbar's photo-like pictures: All (a globe), Towns and Rural, drawn from small procedural
// scenes with noise and grain of fixed seeds.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "Noise.h"
#include "Toolbar.h"

namespace pictures {

// The colour at a point (u, v) of the 24-unit square, or nothing outside the globe.
bool GlobeAt(double u, double v, Col& c) {
    const double cx = 12.0, cy = 12.0, radius = 11.2;
    const double lx = -0.55, ly = -0.65, lz = 0.75;
    const double ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    const Col darkBrown{88, 56, 28}, brown{138, 92, 48}, ochre{196, 152, 68},
        greenBrown{112, 108, 52}, olive{84, 100, 44};
    const double dx = (u - cx) / radius, dy = (v - cy) / radius;
    const double d2 = dx * dx + dy * dy;
    if (d2 > 1.0) return false;
    const double nz = std::sqrt(1.0 - d2);
    // Land and sea of a made-up world, read off the sphere's surface so it curves.
    const double land = Fbm(dx * 1.6 + 3.1, dy * 1.6 + 7.7, nz * 1.6, 0x51u, 4);
    const double moist = Fbm(dx * 2.4 + 11.0, dy * 2.4, nz * 2.4 + 5.0, 0x77u, 3);
    Col base;
    if (land < 0.42)
        base = Mix(darkBrown, brown, land / 0.42);
    else if (land < 0.58)
        base = Mix(brown, ochre, (land - 0.42) / 0.16);
    else
        base = Mix(ochre, Mix(greenBrown, olive, moist), std::min(1.0, (land - 0.58) / 0.14));
    base = Mix(base, greenBrown, std::clamp((moist - 0.55) * 1.6, 0.0, 0.45));
    const double diffuse = std::max(0.0, (dx * lx + dy * ly + nz * lz) / ll);
    // Highlight: half-way vector between the light and the viewer.
    double hx = lx / ll, hy = ly / ll, hz = lz / ll + 1.0;
    const double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    const double glint = std::pow(std::max(0.0, (dx * hx + dy * hy + nz * hz) / hl), 28.0);
    const double rim = 1.0 - 0.35 * std::pow(1.0 - nz, 3.0);
    c = base * ((0.28 + 0.95 * diffuse) * rim) + Col{255, 240, 210} * (glint * 0.55);
    return true;
}

Image AllPicture() {
    const Rgb cyan{0, 255, 255};
    Image im(24, 24, cyan);
    Rng rng(0x616c6c21u);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if (Col c; GlobeAt(x + 0.5, y + 0.5, c)) im.At(x, y) = ToRgb(c + rng.Grain(3.0));
    return im;
}

Image TownsPicture(Rgb key) {
    Canvas cv(24, 24);
    Rng rng(0x746f776eu);

    // Sky: pale, a little bluer at the top, with a soft haze of cloud.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            double t = std::clamp(y / 11.0, 0.0, 1.0);
            Col sky = Mix(Col{158, 190, 226}, Col{218, 228, 238}, t);
            double cloud =
                std::clamp((Fbm(x / 6.0, y / 3.0, 0.5, 0x5c1u, 3) - 0.5) * 2.2, 0.0, 1.0);
            cv.At(x, y) = Mix(sky, Col{236, 238, 242}, cloud * 0.7);
        }

    auto fill = [&](int x0, int y0, int x1, int y1, Col c, double grain) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (x >= 0 && x < 24 && y >= 0 && y < 24) cv.At(x, y) = c + rng.Grain(grain);
    };
    // A wall, lit from the left and a little darker towards the street.
    auto wall = [&](int x0, int y0, int x1, int y1, Col c) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                double shade = 1.0 - 0.18 * double(y - y0) / std::max(1, y1 - y0);
                if (x == x1) shade *= 0.82;
                cv.At(x, y) = c * shade + rng.Grain(7.0);
            }
    };
    // A roof seen gable-on: a triangle from the peak row down to the eaves.
    auto gable = [&](double centre, int top, int eaves, double slope, Col c) {
        for (int y = top; y <= eaves; ++y) {
            double half = 0.5 + (y - top) * slope;
            for (int x = int(std::ceil(centre - half)); x <= int(std::floor(centre + half)); ++x) {
                if (x < 0 || x >= 24) continue;
                double side = x + 0.5 < centre ? 1.08 : 0.8;  // sunny and shaded slopes
                double course = (y - top) % 2 ? 0.9 : 1.0;    // rows of tiles
                cv.At(x, y) = c * (side * course) + rng.Grain(9.0);
            }
        }
    };
    // A roof seen from the eaves side: tile courses across the width.
    auto eaves = [&](int x0, int x1, int top, int bottom, Col c) {
        for (int y = top; y <= bottom; ++y)
            for (int x = x0 + (y == top ? 1 : 0); x <= x1 - (y == top ? 1 : 0); ++x)
                cv.At(x, y) = c * ((y - top) % 2 ? 0.86 : 1.0) + rng.Grain(9.0);
    };
    auto window = [&](int x, int y, int tall) {
        for (int i = 0; i < tall; ++i)
            cv.At(x, y + i) = (i == 0 ? Col{92, 104, 120} : Col{38, 42, 52}) + rng.Grain(6.0);
    };

    // Church: spire with a cross, white tower with a belfry opening.
    cv.At(17, 0) = Col{70, 66, 62};
    gable(17.0, 1, 7, 0.34, Col{96, 128, 112});
    wall(15, 8, 19, 23, Col{228, 222, 206});
    fill(17, 9, 17, 10, Col{52, 46, 46}, 4.0);
    fill(17, 12, 17, 12, Col{120, 110, 96}, 4.0);

    // Back row of houses.
    eaves(0, 7, 9, 11, Col{166, 76, 54});
    wall(0, 12, 7, 23, Col{206, 170, 110});
    gable(11.0, 8, 11, 1.0, Col{104, 104, 114});
    wall(8, 12, 14, 23, Col{214, 180, 166});
    eaves(20, 23, 10, 11, Col{142, 72, 50});
    wall(20, 12, 23, 23, Col{232, 216, 182});
    for (int x : {1, 3, 5}) window(x, 13, 1);
    for (int x : {9, 11, 13}) window(x, 13, 1);
    for (int x : {21, 23}) window(x, 13, 1);

    // Front row: a brown stone house on the left, a plastered block, an ochre house on the right.
    gable(4.0, 13, 16, 1.0, Col{124, 62, 46});
    wall(0, 17, 8, 23, ToCol(key));
    eaves(9, 16, 15, 16, Col{88, 82, 82});
    wall(9, 17, 16, 23, Col{230, 220, 192});
    gable(20.0, 12, 15, 1.0, Col{186, 92, 60});
    wall(17, 16, 23, 23, Col{216, 180, 102});
    for (int x : {2, 6}) window(x, 18, 2);
    fill(4, 21, 4, 23, Col{72, 46, 36}, 5.0);  // door
    for (int x : {10, 12, 14}) window(x, 18, 2);
    fill(10, 21, 15, 22, Col{58, 70, 84}, 8.0);  // shop window
    for (int x : {19, 21}) window(x, 17, 2);
    for (int x : {18, 20, 22}) window(x, 20, 2);

    // Soften like a lens would, then add a little film grain.
    Canvas soft = cv;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            Col sum = cv.At(x, y) * 5.0;
            double n = 5.0;
            for (auto [ox, oy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                int nx = x + ox, ny = y + oy;
                if (nx < 0 || ny < 0 || nx >= 24 || ny >= 24) continue;
                sum = sum + cv.At(nx, ny);
                n += 1.0;
            }
            soft.At(x, y) = sum * (1.0 / n) + rng.Grain(3.0);
        }
    Image im = soft.Rounded();

    // The stone of the left house and the roofs share one exact brown, here and there.
    for (int y = 17; y < 24; ++y)
        for (int x = 0; x <= 8; ++x)
            if (x != 2 && x != 6 && x != 4 && rng.Uni() < 0.3) im.At(x, y) = key;
    for (int y = 13; y <= 16; ++y)
        for (int x = 0; x <= 8; ++x)
            if (rng.Uni() < 0.12 && std::abs(x - 4) <= y - 13) im.At(x, y) = key;
    im.At(0, 23) = key;
    return im;
}

Image RuralPicture(Rgb key) {
    Canvas cv(24, 24);
    Rng rng(0x72757261u);
    std::vector<bool> ground(24 * 24, true);

    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            double m = Fbm(x / 4.5, y / 4.5, 0.25, 0xb1eu, 3);
            double t = std::clamp((m - 0.25) * 2.0, 0.0, 1.0);
            cv.At(x, y) = Mix(Col{18, 52, 120}, Col{78, 136, 206}, t) + rng.Grain(6.0);
        }

    auto dark = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= 24 || y >= 24) return;
        cv.At(x, y) = Col{20, 18, 26} + Col{rng.Noise() * 5, rng.Noise() * 4, rng.Noise() * 6};
        ground[std::size_t(y * 24 + x)] = false;
    };
    auto detail = [&](int x, int y, Col c) {
        cv.At(x, y) = c;
        ground[std::size_t(y * 24 + x)] = false;
    };

    // Farmhouse: roof, walls, chimney.
    for (int y = 7; y <= 12; ++y) {
        double half = 1.0 + (y - 7) * 1.25;
        for (int x = int(std::ceil(8.5 - half)); x <= int(std::floor(8.5 + half)); ++x) dark(x, y);
    }
    for (int y = 13; y <= 20; ++y)
        for (int x = 3; x <= 14; ++x) dark(x, y);
    for (int y = 5; y <= 9; ++y)
        for (int x = 12; x <= 13; ++x) dark(x, y);
    // Tree beside it.
    for (int y = 5; y <= 17; ++y)
        for (int x = 15; x <= 23; ++x) {
            double ex = (x + 0.5 - 19.5) / 3.7, ey = (y + 0.5 - 11.5) / 5.8;
            double wobble = (Fbm(x / 2.0, y / 2.0, 3.0, 0x7eeu, 2) - 0.5) * 0.5;
            if (ex * ex + ey * ey < 1.0 + wobble) dark(x, y);
        }
    for (int y = 16; y <= 20; ++y)
        for (int x = 19; x <= 20; ++x) dark(x, y);
    // The land they stand on.
    for (int x = 1; x <= 22; ++x) dark(x, 21);
    for (int x = 4; x <= 18; ++x) dark(x, 22);

    // Lit windows and door crack.
    const Col lamp{250, 214, 64}, glow{255, 238, 140};
    for (int wx : {5, 11}) {
        detail(wx, 15, glow);
        detail(wx + 1, 15, lamp);
        detail(wx, 16, lamp);
        detail(wx + 1, 16, Col{224, 176, 40});
    }
    detail(8, 18, Col{200, 160, 40});
    // Stars and smoke.
    const Col star{255, 255, 255};
    for (auto [sx, sy] : {std::pair{2, 2}, {7, 1}, {21, 1}, {17, 3}, {3, 6}, {22, 20}})
        detail(sx, sy, star);
    detail(12, 3, Col{232, 236, 244});
    detail(13, 2, Col{208, 216, 232});

    Image im = cv.Rounded();
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if (ground[std::size_t(y * 24 + x)] && rng.Uni() < 0.16) im.At(x, y) = key;
    im.At(0, 23) = key;
    return im;
}

}  // namespace pictures
