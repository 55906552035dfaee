// SPDX-License-Identifier: MIT
#include "mappane/MapLayers.h"

#include <map>
#include <optional>
#include <string>

#include "gui/WidgetText.h"
#include "mappane/MapProjection.h"

namespace pindora {
namespace {

using MapProjection::Project;

bool IsSettlement(const map::Place& place) {
    return !place.ended && !place.municipality.name.empty();
}

// The share of the country's settlements from which a view counts as of the whole country.
constexpr double kMostOfThem = 0.8;

}  // namespace

MapLayers::MapLayers(const map::PlaceMap& map) {
    std::vector<const map::Area*> land;
    for (const map::County& county : map.Counties()) land.push_back(&county.outline);
    land_ = MapBorders(std::move(land));
    bounds_ = land_.Bounds();

    // Each municipality by its code, with how many settlements it holds; each county by its
    // code, with the sum of its settlements' points.
    std::vector<const map::Area*> settlements;
    std::map<std::string, int> municipalityOf;
    std::map<std::string, int> settlementsOf;
    struct CountySum {
        QPointF sum;
        int count = 0;
    };
    std::map<std::string, CountySum> counties;
    for (const map::Place& place : map.Places()) {
        if (!IsSettlement(place)) continue;
        settlements.push_back(&place.outline);
        const auto [at, added] =
            municipalityOf.try_emplace(place.municipality.code, int(shares_.size()));
        if (added)
            shares_.push_back({WidgetText::FromBytes(place.municipality.name),
                               WidgetText::FromBytes(place.county.name), 0});
        ++settlementsOf[place.municipality.code];
        const QPointF point = Project(place.point);
        settlementPoints_.push_back({point, at->second, &place});
        CountySum& county = counties[place.county.code];
        county.sum += point;
        ++county.count;
    }
    settlements_ = MapBorders(std::move(settlements));

    std::vector<const map::Area*> municipalities;
    for (const map::Place& place : map.Places()) {
        if (place.ended) continue;
        const bool own = place.municipality.name.empty();
        const bool town = place.municipality.name == place.unit.name;
        if (!own && !town) continue;
        if (own || settlementsOf[place.municipality.code] == 1)
            municipalities.push_back(&place.outline);
        municipalityNames_.push_back(
            {Project(place.point), WidgetText::FromBytes(place.unit.name)});
    }
    municipalities_ = MapBorders(std::move(municipalities));

    for (const map::County& county : map.Counties()) {
        const auto sum = counties.find(county.unit.code);
        if (sum == counties.end()) continue;
        const QPointF middle = sum->second.sum / sum->second.count;
        std::optional<QPointF> nearest;
        double distance = 0;
        for (const Settlement& settlement : settlementPoints_) {
            if (settlement.place->county.code != county.unit.code) continue;
            const QPointF off = settlement.at - middle;
            const double d = QPointF::dotProduct(off, off);
            if (nearest && d >= distance) continue;
            distance = d;
            nearest = settlement.at;
        }
        if (nearest) countyNames_.push_back({*nearest, WidgetText::FromBytes(county.unit.name)});
    }
}

MapBorders MapLayers::HomeOf(const map::Place& place) const {
    std::vector<const map::Area*> home;
    if (IsSettlement(place))
        for (const Settlement& settlement : settlementPoints_)
            if (settlement.place->municipality.code == place.municipality.code)
                home.push_back(&settlement.place->outline);
    return MapBorders(std::move(home));
}

QString MapLayers::AreaInWords(const QRectF& visible, QPointF centre) const {
    if (settlementPoints_.empty()) return PlaceDetails::ViewArea(true, {});
    std::vector<PlaceDetails::Share> shares = shares_;
    const Settlement* nearest = nullptr;
    double distance = 0;
    int seen = 0;
    for (const Settlement& settlement : settlementPoints_) {
        if (visible.contains(settlement.at)) {
            ++shares[std::size_t(settlement.municipality)].settlements;
            ++seen;
        }
        const QPointF off = settlement.at - centre;
        const double d = QPointF::dotProduct(off, off);
        if (!nearest || d < distance) {
            nearest = &settlement;
            distance = d;
        }
    }
    if (seen == 0) ++shares[std::size_t(nearest->municipality)].settlements;
    return PlaceDetails::ViewArea(seen >= kMostOfThem * double(settlementPoints_.size()), shares);
}

}  // namespace pindora
