// SPDX-License-Identifier: MIT
#include "MapBuilder.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>

#include "Converts/Cp1257.h"
#include "InsidePoint.h"
#include "Names.h"

namespace pindora::tools {
namespace {

using map::GeoPoint;
using map::Place;
using map::UnitName;
using map::UnitType;

UnitName Named(const std::string& name, const std::string& code) {
    return {CatalogueName(name), code};
}

// The settlement types of asustusyksus_tyyp.csv. A vallasisene linn (a town
// inside a rural municipality) is a linn, as its line calls it.
UnitType SettlementType(const std::string& type) {
    if (type == "3") return UnitType::Alev;
    if (type == "4" || type == "5") return UnitType::Linn;
    if (type == "6") return UnitType::Linnaosa;
    if (type == "7") return UnitType::Alevik;
    if (type == "8") return UnitType::Kula;
    throw std::runtime_error("the settlement type \"" + type + "\"");
}

double SquareKilometres(double squareMetres) { return std::llround(squareMetres) / 1e6; }

GeoPoint Millionths(LonLat p) {
    return {static_cast<std::int32_t>(std::llround(p.lon * 1e6)),
            static_cast<std::int32_t>(std::llround(p.lat * 1e6))};
}

Rings InDegrees(const map::Area& area) {
    Rings rings;
    for (const auto& ring : area.rings) {
        auto& points = rings.emplace_back();
        for (const GeoPoint p : ring) points.push_back(Degrees(p));
    }
    return rings;
}

// A point inside both the source area and the outline the file stores: the
// source area's own farthest point from its border, else the stored one's.
GeoPoint PointInside(const Rings& source, const map::Area& stored) {
    const auto both = [&](GeoPoint p) { return Inside(source, Degrees(p)) && Inside(stored, p); };
    if (const GeoPoint p = Millionths(InsidePoint(source)); both(p)) return p;
    if (const GeoPoint p = Millionths(InsidePoint(InDegrees(stored))); both(p)) return p;
    throw std::runtime_error("no point lies inside both its source area and its outline");
}

template <typename Key>
std::map<std::string, const Unit*> ByCode(const std::vector<Unit>& units, Key key) {
    std::map<std::string, const Unit*> index;
    for (const Unit& unit : units) index.emplace(key(unit), &unit);
    return index;
}

const Unit& Find(const std::map<std::string, const Unit*>& index, const std::string& code) {
    const auto at = index.find(code);
    if (at == index.end()) throw std::runtime_error("no unit of the code " + code);
    return *at->second;
}

class Builder {
public:
    Builder(const Sources& sources, const Reform& reform)
        : sources_(sources),
          reform_(reform),
          settlements_(ByCode(sources.settlements, [](const Unit& u) { return u.code; })),
          municipalities_(ByCode(sources.municipalities, [](const Unit& u) { return u.code; })) {
        for (const Unit& unit : sources.settlements) {
            const ArcRings* area = &sources.settlementAreas.Area(unit.code);
            inMunicipality_[unit.municipalityCode].push_back(area);
            inCounty_[unit.countyCode].push_back(area);
        }
        for (const Reform::Ended& ended : reform.ended)
            ended_.emplace(ended.municipality.code, &ended);
    }

    Place Build(const CatalogueLine& line) const {
        Place place;
        switch (line.kind) {
            case LineKind::Settlement:
                place = Settlement(Find(settlements_, line.code));
                break;
            case LineKind::Municipality:
                place = Municipality(Find(municipalities_, line.code));
                break;
            case LineKind::Ended: {
                const auto at = ended_.find(line.code);
                if (at == ended_.end())
                    throw std::runtime_error("no ended municipality " + line.code);
                place = Ended(*at->second);
                break;
            }
        }
        place.line = line.line;
        return place;
    }

    map::County County(const Unit& county) const {
        const auto at = inCounty_.find(county.code);
        if (at == inCounty_.end()) throw std::runtime_error("no settlement in " + county.name);
        return {Named(county.name, county.code),
                sources_.settlementAreas.Gridded(sources_.settlementAreas.Merge(at->second))};
    }

private:
    Place Settlement(const Unit& unit) const {
        Place place;
        place.unit = Named(unit.name, unit.code);
        place.type = SettlementType(unit.type);
        place.municipality = Named(unit.municipality, unit.municipalityCode);
        place.county = Named(unit.county, unit.countyCode);
        place.areaKm2 = SquareKilometres(unit.areaM2);
        const ArcRings& area = sources_.settlementAreas.Area(unit.code);
        place.outline = sources_.settlementAreas.Gridded(area);
        place.point = PointInside(sources_.settlementAreas.Points(area), place.outline);
        if (const auto at = reform_.before.find(unit.code);
            at != reform_.before.end() && at->second.municipality != unit.municipality)
            place.former.push_back(Named(at->second.municipality, at->second.municipalityCode));
        // A town that is its own municipality: its line is the municipality's too.
        if (unit.name == unit.municipality) AddPredecessors(unit.municipalityCode, place);
        return place;
    }

    Place Municipality(const Unit& unit) const {
        Place place;
        place.unit = Named(unit.name, unit.code);
        place.type = unit.type == "4" ? UnitType::Linn : UnitType::Vald;
        place.county = Named(unit.county, unit.countyCode);
        place.areaKm2 = SquareKilometres(unit.areaM2);
        const auto parts = inMunicipality_.find(unit.code);
        if (parts == inMunicipality_.end()) throw std::runtime_error("no settlement in it");
        const Topology& settlements = sources_.settlementAreas;
        place.outline = settlements.Gridded(settlements.Merge(parts->second));
        const Topology& own = sources_.municipalityAreas;
        place.point = PointInside(own.Points(own.Area(unit.code)), place.outline);
        AddPredecessors(unit.code, place);
        return place;
    }

    Place Ended(const Reform::Ended& ended) const {
        const Unit& unit = ended.municipality;
        Place place;
        place.unit = Named(unit.name, unit.code);
        place.type = unit.name.ends_with(" linn") ? UnitType::Linn : UnitType::Vald;
        place.county = Named(unit.county, unit.countyCode);
        place.areaKm2 = SquareKilometres(unit.areaM2);
        place.ended = true;
        for (const Unit& successor : ended.successors)
            place.successors.push_back(Named(successor.name, successor.code));
        std::vector<const ArcRings*> parts;
        for (const std::string& code : ended.settlements)
            parts.push_back(&sources_.settlementAreas.Area(code));
        const Topology& settlements = sources_.settlementAreas;
        const ArcRings merged = settlements.Merge(parts);
        place.outline = settlements.Gridded(merged);
        place.point = PointInside(settlements.Points(merged), place.outline);
        return place;
    }

    void AddPredecessors(const std::string& code, Place& place) const {
        if (const auto at = reform_.predecessors.find(code); at != reform_.predecessors.end())
            for (const Unit& before : at->second)
                place.former.push_back(Named(before.name, before.code));
    }

    const Sources& sources_;
    const Reform& reform_;
    std::map<std::string, const Unit*> settlements_, municipalities_;
    std::map<std::string, std::vector<const ArcRings*>> inMunicipality_, inCounty_;
    std::map<std::string, const Reform::Ended*> ended_;
};

}  // namespace

map::PlaceMap BuildMap(const std::vector<CatalogueLine>& lines, const Sources& sources,
                       const Reform& reform) {
    const Builder builder(sources, reform);
    std::vector<Place> places;
    for (const CatalogueLine& line : lines) {
        try {
            places.push_back(builder.Build(line));
        } catch (const std::exception& failure) {
            throw std::runtime_error("cannot place the line \"" + Cp1257::ToUtf8(line.line) +
                                     "\": " + failure.what());
        }
    }
    std::vector<map::County> counties;
    for (const Unit& county : sources.counties) counties.push_back(builder.County(county));
    return map::PlaceMap(std::move(counties), std::move(places));
}

}  // namespace pindora::tools
