// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPalette>

// How well one colour reads on another, measured as the Web Content
// Accessibility Guidelines measure it, and what the windows do with that on a
// dark desktop theme: text needs a ratio of 4.5 to its background, a picture's
// strokes 3.
namespace pindora::Contrast {

inline constexpr double Text = 4.5;
inline constexpr double Glyph = 3.0;

// The relative luminance of a colour, 0 (black) to 1 (white).
double Luminance(const QColor& colour);

// From 1 (the same luminance) to 21 (black on white), whichever is lighter.
double Ratio(const QColor& a, const QColor& b);

// A palette is dark when its window is darker than the text drawn on it.
bool IsDark(const QPalette& palette);

// The colour a share `t` (0 to 1) of the way from `a` to `b`.
QColor Mix(const QColor& a, const QColor& b, double t);

// `colour` itself when it has at least `ratio` to `background`, otherwise the
// least mix of it with white or black, whichever stands out more on the
// background, that has.
QColor Readable(const QColor& colour, const QColor& background, double ratio);

}  // namespace pindora::Contrast
