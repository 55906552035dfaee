// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// The colours and images the pictures are drawn in.
namespace pictures {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
    friend auto operator<=>(const Rgb&, const Rgb&) = default;
};

// A colour being worked on, before it is rounded to 8 bits per channel.
struct Col {
    double r = 0, g = 0, b = 0;
};

inline Col operator+(Col a, Col b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Col operator*(Col a, double k) { return {a.r * k, a.g * k, a.b * k}; }
inline Col Mix(Col a, Col b, double t) { return a * (1.0 - t) + b * t; }
inline Col ToCol(Rgb c) { return {double(c.r), double(c.g), double(c.b)}; }

inline std::uint8_t Channel(double v) {
    return std::uint8_t(std::clamp(int(std::lround(v)), 0, 255));
}
inline Rgb ToRgb(Col c) { return {Channel(c.r), Channel(c.g), Channel(c.b)}; }

// A picture of 8-bit colours, as the bitmaps hold them.
struct Image {
    int w = 0, h = 0;
    std::vector<Rgb> px;  // rows top to bottom

    Image(int width, int height, Rgb fill = {})
        : w(width), h(height), px(std::size_t(width * height), fill) {}
    Rgb& At(int x, int y) { return px[std::size_t(y * w + x)]; }
    const Rgb& At(int x, int y) const { return px[std::size_t(y * w + x)]; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
};

// A canvas of unrounded colours, for the photo-like pictures.
struct Canvas {
    int w = 0, h = 0;
    std::vector<Col> px;

    Canvas(int width, int height) : w(width), h(height), px(std::size_t(width * height)) {}
    Col& At(int x, int y) { return px[std::size_t(y * w + x)]; }
    const Col& At(int x, int y) const { return px[std::size_t(y * w + x)]; }

    Image Rounded() const {
        Image im(w, h);
        for (std::size_t i = 0; i < px.size(); ++i) im.px[i] = ToRgb(px[i]);
        return im;
    }
};

// A colour with its coverage: 0 is see-through, 255 opaque.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct RgbaImage {
    int w = 0, h = 0;
    std::vector<Rgba> px;  // rows top to bottom

    RgbaImage(int width, int height) : w(width), h(height), px(std::size_t(width * height)) {}
    Rgba& At(int x, int y) { return px[std::size_t(y * w + x)]; }
};

}  // namespace pictures
