// SPDX-License-Identifier: MIT
#pragma once

#include "Drawing.h"
#include "Image.h"

// The toolbar's pictures: each at its design size as the bitmap holds it, in the bitmap's colours
// with its see-through key colour, and as a shape that the finer pictures (device pixel ratios
// 1.25, 1.5 and 2) are drawn from.
namespace pictures {

// Copy: a plain sheet behind, a dog-eared sheet in front; 15 x 13, 16 colours.
Image copyPicture();

// Letter case: a capital A, dark blue with softened grey edges; 16 x 16, 16 colours. caseGlyph is
// the A as a shape.
Image casePicture();
bool caseGlyph(double u, double v, Col& c);

// All: a small globe in earth colours, lit from the upper left; 24 x 24. globeAt is the globe as a
// shape, which the bitmap samples at its pixels' centres.
Image allPicture();
bool globeAt(double u, double v, Col& c);

// Towns: rooftops, walls and a church spire under a pale sky; 24 x 24, photo-like, with `key`
// here and there inside it.
Image townsPicture(Rgb key);

// Rural: a farmhouse and a tree, dark against a mottled blue night, with lit windows and stars;
// 24 x 24, photo-like, with `key` here and there inside it.
Image ruralPicture(Rgb key);

// Help: a red question mark; 24 x 24. helpGlyph is the question mark as a shape.
Image helpPicture();
bool helpGlyph(double u, double v, Col& c);

// Info: a red lower-case i; 24 x 24. infoGlyph is the i as a shape.
Image infoPicture();
bool infoGlyph(double u, double v, Col& c);

// Map: a map sheet folded in three with a red pin on it; 24 x 24, see-through in `key` around it.
// mapAt is the map as a shape, which the bitmap samples.
Image mapPicture(Rgb key);
bool mapAt(double u, double v, Col& c);

}  // namespace pictures
