// SPDX-License-Identifier: MIT
// The toolbar's signs and line art: Copy, Case, Help and Info, as pixel art and as shapes.
#include <algorithm>
#include <cmath>
#include <map>

#include "Palette.h"
#include "Toolbar.h"

namespace pictures {
namespace {

// The pixel art of the red signs: the see-through key (pale green), red, its highlight and its
// shade.
const std::map<char, Rgb> kRedGlyph = {
    {'.', {192, 220, 192}}, {'R', {224, 0, 0}}, {'h', {255, 96, 80}}, {'d', {128, 0, 0}}};
// The red of the signs drawn as shapes, and the darker red it turns to towards the lower right.
const Col kGlyphRed{224, 0, 0}, kGlyphShade{128, 0, 0};

}  // namespace

// Copy: a plain sheet behind, a dog-eared sheet in front.
Image CopyPicture() {
    Image im(15, 13);
    // clang-format off
    Paint(im, {
        "kkkkkkkk.......",
        "kwwwwwwk.......",
        "kwkkkkwk.......",
        "kwwwwwwk.......",
        "kwkkwbbbbbbb...",
        "kwwwwbwwwwwbb..",
        "kwkkwbwbbbwbwb.",
        "kwwwwbwwwwwbbbb",
        "kwkkwbwbbbbbbwb",
        "kkkkkbwwwwwwwwb",
        ".....bwbbbbbbwb",
        ".....bwwwwwwwwb",
        ".....bbbbbbbbbb",
    }, {{'.', kLightGrey}, {'k', kBlack}, {'w', kWhite}, {'b', kDarkBlue}});
    // clang-format on
    return im;
}

// Letter case: a capital A, dark blue with softened grey edges.
Image CasePicture() {
    Image im(16, 16);
    // clang-format off
    Paint(im, {
        "................",
        "................",
        "......lbbl......",
        "......bbbb......",
        ".....gbbbbg.....",
        ".....bbllbb.....",
        "....lbb..bbl....",
        "....bbg..gbb....",
        "...gbb....bbg...",
        "...bbbbbbbbbb...",
        "..lbbbbbbbbbbl..",
        "..bbg......gbb..",
        ".gbb........bbg.",
        "bbbbb......bbbbb",
        "................",
        "................",
    }, {{'.', kWhite}, {'b', kDarkBlue}, {'g', kDarkGrey}, {'l', kLightGrey}});
    // clang-format on
    return im;
}

// The capital A of the case button, in its 16-unit square: two legs from the apex, a cross bar
// and a foot under each leg, in dark blue.
bool CaseGlyph(double u, double v, Col& c) {
    const double half = 1.1;
    const bool leg = v >= 2.0 && v < 14.0 &&
                     (ToSegment(u, v, 7.4, 2.6, 2.6, 13.5) <= half ||
                      ToSegment(u, v, 8.6, 2.6, 13.4, 13.5) <= half);
    const bool apex = InBox(u, v, 6.5, 2.0, 9.5, 3.6);
    const bool bar = InBox(u, v, 3.6, 9.0, 12.4, 11.0);
    const bool feet = InBox(u, v, 0.0, 13.0, 5.0, 14.0) || InBox(u, v, 11.0, 13.0, 16.0, 14.0);
    if (!(leg || apex || bar || feet)) return false;
    c = ToCol(kDarkBlue);
    return true;
}

// Help: a red question mark.
Image HelpPicture() {
    Image im(24, 24);
    // clang-format off
    Paint(im, {
        "........................",
        "........................",
        ".........hhhhhh.........",
        ".......hhRRRRRRRd.......",
        "......hRRRRRRRRRRd......",
        "......RRRRddddRRRRd.....",
        "......RRRd.....RRRd.....",
        "......ddd......RRRd.....",
        "..............hRRRd.....",
        ".............hRRRd......",
        "............hRRRd.......",
        "...........hRRRd........",
        "..........hRRRd.........",
        "..........RRRd..........",
        "..........RRRd..........",
        "..........dddd..........",
        "........................",
        "..........hhRd..........",
        "..........RRRd..........",
        "..........RRRd..........",
        "..........dddd..........",
        "........................",
        "........................",
        "........................",
    }, kRedGlyph);
    // clang-format on
    return im;
}

// The question mark of Help, in its 24-unit square: a hook, its stem and the dot, red, a little
// darker towards the lower right as in the design.
bool HelpGlyph(double u, double v, Col& c) {
    const double half = 1.5, cx = 12.0, cy = 8.0, radius = 4.4;
    const double pi = std::acos(-1.0);
    // The hook: round from the left over the top to the lower right, then down to the stem.
    double angle = std::atan2(v - cy, u - cx);  // 0 to the right, growing downwards
    const bool onArc = std::abs(std::hypot(u - cx, v - cy) - radius) <= half &&
                       (angle <= 0.35 || angle >= pi * 0.95 || angle <= -pi * 0.95);
    const double ex = cx + radius * std::cos(0.35), ey = cy + radius * std::sin(0.35);
    const bool down = ToSegment(u, v, ex, ey, 12.0, 13.0) <= half;
    const bool stem = InBox(u, v, 10.5, 12.5, 13.5, 16.0);
    const bool dot = std::hypot(u - 12.0, v - 19.0) <= 1.9;
    if (!(onArc || down || stem || dot)) return false;
    c = Mix(kGlyphRed, kGlyphShade, std::clamp((u - 12.0 + v - 10.0) / 40.0, 0.0, 0.3));
    return true;
}

// Info: a red lower-case i.
Image InfoPicture() {
    Image im(24, 24);
    // clang-format off
    Paint(im, {
        "........................",
        "........................",
        "..........hhh...........",
        ".........hRRRd..........",
        ".........RRRRd..........",
        ".........RRRRd..........",
        "..........ddd...........",
        "........................",
        "........hhhhh...........",
        "........RRRRRd..........",
        "........ddRRRd..........",
        "..........RRRd..........",
        "..........RRRd..........",
        "..........RRRd..........",
        "..........RRRd..........",
        "..........RRRd..........",
        "..........RRRd..........",
        "..........RRRd..........",
        "........hhRRRhhh........",
        "........RRRRRRRRd.......",
        "........ddddddddd.......",
        "........................",
        "........................",
        "........................",
    }, kRedGlyph);
    // clang-format on
    return im;
}

// The lower-case i of Info, in its 24-unit square: the dot, the stem with a serif to the left at
// the top and a foot at the bottom, red.
bool InfoGlyph(double u, double v, Col& c) {
    const bool dot = std::hypot(u - 11.5, v - 4.6) <= 2.0;
    const bool stem = InBox(u, v, 10.0, 8.0, 13.5, 19.5);
    const bool serif = InBox(u, v, 8.0, 8.0, 13.5, 10.0);
    const bool foot = InBox(u, v, 8.0, 18.0, 17.0, 20.5);
    if (!(dot || stem || serif || foot)) return false;
    c = Mix(kGlyphRed, kGlyphShade, std::clamp((u - 10.0) / 20.0, 0.0, 0.3));
    return true;
}

}  // namespace pictures
