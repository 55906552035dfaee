// SPDX-License-Identifier: MIT
#pragma once

#include <QPainterPath>
#include <QRectF>
#include <vector>

#include "map/PlaceMap.h"

namespace pindora {

// The outlines of areas of the map, whose path draws their borders (the counties', the
// municipalities', the settlements') or fills them (the land by its counties, the selected place
// and its municipality by its settlements) by the even-odd rule, as the areas do not overlap;
// only those of the areas near the view: the path is made at a scale for the
// view and the land around it, half as far again on every side, without the points that lie closer
// than a pixel to the one kept before them, and is kept while the scale stays and the view stays
// inside that land, until the borders are no longer drawn (Forget). The areas are read where the
// map holds them, never copied; they must last as long as the borders.
class MapBorders {
public:
    MapBorders() = default;
    explicit MapBorders(std::vector<const map::Area*> areas);

    // Around all the areas, in projected units.
    QRectF Bounds() const;

    // The borders at `scale` of the areas that reach into `visible` (projected units), in
    // projected units times the scale.
    const QPainterPath& Path(double scale, const QRectF& visible) const;
    // Gives the path's memory back while the borders are not drawn.
    void Forget() const;

private:
    struct Outline {
        const map::Area* area;
        QRectF bounds;  // projected
    };

    std::vector<Outline> areas_;
    mutable QPainterPath path_;
    mutable double scale_ = 0;  // that path_ was made for; 0: none
    mutable QRectF covered_;    // the projected land path_ holds
};

}  // namespace pindora
