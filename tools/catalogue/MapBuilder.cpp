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

// A point inside both the unit's area and the outline the file stores: the
// list's own point (taken from the area as published) where both hold it;
// else the source area's own farthest point from its border, else the
// stored one's. Without a source area, the stored outline is the area.
GeoPoint PointInside(const Unit& unit, const Rings* source, const map::Area& stored) {
    const auto both = [&](GeoPoint p) {
        return (!source || Inside(*source, Degrees(p))) && Inside(stored, p);
    };
    if (unit.HasPoint())
        if (const GeoPoint p = Millionths({unit.lon, unit.lat}); both(p)) return p;
    if (source)
        if (const GeoPoint p = Millionths(InsidePoint(*source)); both(p)) return p;
    if (const GeoPoint p = Millionths(InsidePoint(InDegrees(stored))); both(p)) return p;
    throw std::runtime_error("no point lies inside both its source area and its outline");
}

const Unit& Find(const std::map<std::string, const Unit*>& index, const std::string& code) {
    const auto at = index.find(code);
    if (at == index.end()) throw std::runtime_error("no unit of the code " + code);
    return *at->second;
}

class Builder {
public:
    Builder(const Sources& sources, const Reform& reform, const History& history)
        : sources_(sources),
          reform_(reform),
          history_(history),
          settlements_(ByCode(sources.settlements)),
          municipalities_(ByCode(sources.municipalities)) {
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
            case LineKind::Trace:
                place = Traced(history_.Traces().at(line.trace));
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
        const Rings source = sources_.settlementAreas.Points(area);
        place.point = PointInside(unit, &source, place.outline);
        // Its municipality before the reform: where that had another name, or,
        // for a town that is its own municipality (Tartu linn), where that was
        // another unit, the town's own smaller municipality of then.
        if (const auto at = reform_.before.find(unit.code); at != reform_.before.end()) {
            const Unit& then = at->second;
            const bool own = unit.name == unit.municipality;
            if (then.municipality != unit.municipality ||
                (own && then.municipalityCode != unit.municipalityCode))
                place.former.push_back(Named(then.municipality, then.municipalityCode));
        }
        AddEarlier(history_.EarlierSettlements(), unit.code, place);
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
        if (own.Has(unit.code)) {
            const Rings source = own.Points(own.Area(unit.code));
            place.point = PointInside(unit, &source, place.outline);
        } else {
            place.point = PointInside(unit, nullptr, place.outline);
        }
        AddPredecessors(unit.code, place);
        AddEarlier(history_.EarlierMunicipalities(), unit.code, place);
        return place;
    }

    // A unit as a snapshot had it: its details of then, and the outline and
    // point of the units of today that took it over; of a settlement unit
    // gone with none known, its own point of then.
    Place Traced(const Trace& trace) const {
        const Unit& was = trace.was;
        Place place;
        place.unit = Named(was.name, was.code);
        if (trace.municipality)
            place.type = was.name.ends_with(" linn") ? UnitType::Linn : UnitType::Vald;
        else
            place.type = SettlementType(was.type);
        if (!trace.municipality && was.name != was.municipality)
            place.municipality = Named(was.municipality, was.municipalityCode);
        place.county = Named(was.county, was.countyCode);
        place.areaKm2 = SquareKilometres(was.areaM2);
        place.ended = true;
        place.asOf = trace.date;
        std::vector<const ArcRings*> parts;
        for (const Unit& now : trace.now) {
            place.successors.push_back(Named(now.name, now.code));
            if (!trace.municipality) {
                parts.push_back(&sources_.settlementAreas.Area(now.code));
            } else if (const auto at = inMunicipality_.find(now.code);
                       at != inMunicipality_.end()) {
                for (const ArcRings* area : at->second) parts.push_back(area);
            }
        }
        if (parts.empty()) {
            if (!was.HasPoint()) throw std::runtime_error("neither a successor nor a point");
            place.point = Millionths({was.lon, was.lat});
            return place;
        }
        SetOutline(parts, was, place);
        return place;
    }

    static void AddEarlier(const std::map<std::string, std::vector<WasThen>>& earlier,
                           const std::string& code, Place& place) {
        const auto at = earlier.find(code);
        if (at == earlier.end()) return;
        for (const WasThen& then : at->second) {
            map::Earlier& made = place.earlier.emplace_back();
            made.date = then.date;
            if (!then.name.empty()) made.name = Named(then.name, code);
            if (!then.municipality.empty())
                made.municipality = Named(then.municipality, then.municipalityCode);
        }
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
        // Where none of its settlements is left today, its successors' land.
        for (const Unit& successor : ended.successors)
            if (const auto at = inMunicipality_.find(successor.code);
                ended.settlements.empty() && at != inMunicipality_.end())
                parts.insert(parts.end(), at->second.begin(), at->second.end());
        if (parts.empty()) throw std::runtime_error("neither a settlement nor a successor today");
        SetOutline(parts, unit, place);
        return place;
    }

    // The outline of the settlement areas `parts` as one, and a point of the
    // unit inside it.
    void SetOutline(const std::vector<const ArcRings*>& parts, const Unit& unit,
                    Place& place) const {
        const Topology& settlements = sources_.settlementAreas;
        const ArcRings merged = settlements.Merge(parts);
        place.outline = settlements.Gridded(merged);
        const Rings source = settlements.Points(merged);
        place.point = PointInside(unit, &source, place.outline);
    }

    void AddPredecessors(const std::string& code, Place& place) const {
        if (const auto at = reform_.predecessors.find(code); at != reform_.predecessors.end())
            for (const Unit& before : at->second)
                place.former.push_back(Named(before.name, before.code));
    }

    const Sources& sources_;
    const Reform& reform_;
    const History& history_;
    std::map<std::string, const Unit*> settlements_, municipalities_;
    std::map<std::string, std::vector<const ArcRings*>> inMunicipality_, inCounty_;
    std::map<std::string, const Reform::Ended*> ended_;
};

}  // namespace

map::PlaceMap BuildMap(const std::vector<CatalogueLine>& lines, const Sources& sources,
                       const Reform& reform, const History& history) {
    const Builder builder(sources, reform, history);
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
