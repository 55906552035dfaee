// SPDX-License-Identifier: MIT
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <vector>

// How the map's view is fitted to what it is to show, in projected units (MapProjection.h) and
// the widget's pixels. The zoom counts against the scale at which the whole country fits.
namespace pindora::MapFit {

struct View {
    QPointF centre;  // the projected point at the widget's middle
    double zoom = 1;
    friend bool operator==(const View&, const View&) = default;
};

// What a view of several places shows: the rectangle around their points, grown about its middle
// to at least `leastSpan` either way, so that places close together keep their surroundings.
// Empty for no points.
QRectF AroundAll(const std::vector<QPointF>& points, double leastSpan);

// What a view of one place shows: its area and as much again of the land about it on every side,
// `growth` times the area about the place's point, and at least `leastSpan` either way.
QRectF AroundOne(QPointF point, const QRectF& area, double growth, double leastSpan);

// The view of `size` pixels that shows `wanted` whole, at least `margin` pixels inside each edge,
// at the zoom nearest to that between 1 and `mostZoom`. At zoom 1 the view shows the whole
// country (`whole`, which fits at `wholeScale` pixels a unit), centred on it.
View Fit(const QRectF& wanted, QSizeF size, double margin, const QRectF& whole, double wholeScale,
         double mostZoom);

}  // namespace pindora::MapFit
