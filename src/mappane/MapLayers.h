// SPDX-License-Identifier: MIT
#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

#include "map/PlaceMap.h"
#include "mappane/MapBorders.h"
#include "mappane/PlaceDetails.h"

namespace pindora {

// What the map pane draws besides the listed places, gathered once from the map: the land by its
// counties, the municipalities' and the settlements' borders, the points where the counties' and
// the municipalities' names go, and each settlement's point with its municipality, for its name
// and for saying in words what land a view shows. It refers to the map's own places and
// outlines, which must last as long as it.
//
// A settlement is a unit of today with a municipality (a town that is its own municipality is
// one too). A municipality's border is its own line's outline; a town that is its own
// municipality draws it only where the municipality holds no other settlement, as its
// neighbours' outlines draw the rest.
class MapLayers {
public:
    // A name of an area and the projected point inside it where it goes.
    struct AreaName {
        QPointF at;
        QString name;
    };
    struct Settlement {
        QPointF at;               // projected
        int municipality;         // into the municipalities' shares
        const map::Place* place;  // whose name the map writes, decoded only then
    };

    MapLayers() = default;
    explicit MapLayers(const map::PlaceMap& map);

    const MapBorders& Land() const { return land_; }
    QRectF Bounds() const { return bounds_; }  // of the land, projected
    const MapBorders& MunicipalityBorders() const { return municipalities_; }
    const MapBorders& SettlementBorders() const { return settlements_; }
    // A county's name at its settlement nearest to the middle of its settlements; a
    // municipality's at its own line's point.
    const std::vector<AreaName>& CountyNames() const { return countyNames_; }
    const std::vector<AreaName>& MunicipalityNames() const { return municipalityNames_; }
    const std::vector<Settlement>& SettlementPoints() const { return settlementPoints_; }

    // A settlement's municipality as the areas of its settlements; none for another place.
    MapBorders HomeOf(const map::Place& place) const;

    // The land `visible` shows (projected), in words (PlaceDetails::ViewArea), by the
    // municipalities whose settlements' points it holds; where it holds none, that of the
    // settlement nearest `centre`. A view of most of the country's settlements is of the whole.
    QString AreaInWords(const QRectF& visible, QPointF centre) const;

private:
    MapBorders land_;
    QRectF bounds_;
    MapBorders municipalities_;
    MapBorders settlements_;
    std::vector<AreaName> countyNames_;
    std::vector<AreaName> municipalityNames_;
    std::vector<Settlement> settlementPoints_;
    std::vector<PlaceDetails::Share> shares_;  // each municipality's, with none counted
};

}  // namespace pindora
