// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Image.h"

// The ways a picture is drawn: as pixel art, row by row, or as a shape that is sampled at any size.
namespace pictures {

// Pixel art: one string per row, one character per pixel.
void Paint(Image& im, const std::vector<std::string>& rows, const std::map<char, Rgb>& colours);

// A picture described as a shape in the units of its design size: the colour at a point (u, v),
// or false where it is see-through.
using Shape = std::function<bool(double u, double v, Col& c)>;

// Draws a shape of w x h units at `ratio` pixels per unit. Every pixel is sampled on a grid of
// points, so that edges come out smooth at any size and the see-through parts carry alpha instead
// of a key colour.
RgbaImage DrawAt(int w, int h, double ratio, const Shape& shape);

// Line art drawn anew: each pixel of the design a square of its colour, the key see-through.
// The shape refers to `im`, which must outlive it.
Shape Cells(const Image& im, Rgb key);

// A photo-like picture: smooth between the centres of its pixels, as a photo taken finer would
// be, and see-through where its nearest pixel has the key colour. The shape refers to `im`, which
// must outlive it.
Shape Photo(const Image& im, Rgb key);

// Distance from a point to the segment a-b.
double ToSegment(double x, double y, double ax, double ay, double bx, double by);

// Whether a point lies in the box from (x0, y0) to (x1, y1), the far edges outside it.
bool InBox(double u, double v, double x0, double y0, double x1, double y1);

}  // namespace pictures
