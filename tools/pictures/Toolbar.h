// SPDX-License-Identifier: MIT
#pragma once

#include "Drawing.h"
#include "Image.h"

// The toolbar's pictures: each at its design size as the bitmap holds it, in the bitmap's colours
// with its see-through key colour, and as a shape that the finer pictures (device pixel ratios
// 1.25, 1.5 and 2) are drawn from.
namespace pictures {

// Copy: a plain sheet behind, a dog-eared sheet in front; 15 x 13, 16 colours.
Image CopyPicture();

// Letter case: a capital A, dark blue with softened grey edges; 16 x 16, 16 colours. CaseGlyph is
// the A as a shape.
Image CasePicture();
bool CaseGlyph(double u, double v, Col& c);

// All: a small globe in earth colours, lit from the upper left; 24 x 24. GlobeAt is the globe as a
// shape, which the bitmap samples at its pixels' centres.
Image AllPicture();
bool GlobeAt(double u, double v, Col& c);

// Towns: rooftops, walls and a church spire under a pale sky; 24 x 24, photo-like, with `key`
// here and there inside it.
Image TownsPicture(Rgb key);

// Rural: a farmhouse and a tree, dark against a mottled blue night, with lit windows and stars;
// 24 x 24, photo-like, with `key` here and there inside it.
Image RuralPicture(Rgb key);

// Help: a red question mark; 24 x 24. HelpGlyph is the question mark as a shape.
Image HelpPicture();
bool HelpGlyph(double u, double v, Col& c);

// Info: a red lower-case i; 24 x 24. InfoGlyph is the i as a shape.
Image InfoPicture();
bool InfoGlyph(double u, double v, Col& c);

// Map: a map sheet folded in three with a red pin on it; 24 x 24, see-through in `key` around it.
// MapAt is the map as a shape, which the bitmap samples.
Image MapPicture(Rgb key);
bool MapAt(double u, double v, Col& c);

}  // namespace pictures
