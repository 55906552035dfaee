// SPDX-License-Identifier: MIT
#pragma once

#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <vector>

namespace pindora {

// An area of the map as closed rings in projected units, and the path that draws it at a scale.
// The path is made once for each scale, without the points that lie closer than a pixel to
// the one kept before them, and is kept until the scale changes: a repaint only moves it into
// place.
class MapOutline {
public:
    MapOutline() = default;
    explicit MapOutline(std::vector<QPolygonF> rings);

    // The rings' bounds, in projected units.
    QRectF Bounds() const;

    // The path at `scale`, each ring filled by the even-odd rule.
    const QPainterPath& Path(double scale) const;

private:
    std::vector<QPolygonF> rings_;
    mutable QPainterPath path_;
    mutable double scale_ = 0;  // that path_ was made for; 0: none
};

}  // namespace pindora
