// SPDX-License-Identifier: MIT
#include "map/MapWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Exception.h"
#include "map/MapFormat.h"

namespace pindora::map {
namespace {

using format::kMaxLat;
using format::kMaxLon;
using format::LineForm;

std::string UnitCountyLine(const UnitName& unit, const UnitName& county) {
    std::string line;
    line.reserve(unit.name.size() + 2 + county.name.size());
    return line.append(unit.name).append(", ").append(county.name);
}
std::string UnitMunicipalityCountyLine(const UnitName& unit, const UnitName& municipality,
                                       const UnitName& county) {
    std::string line;
    line.reserve(unit.name.size() + 2 + municipality.name.size() + 2 + county.name.size());
    return line.append(unit.name)
        .append(", ")
        .append(municipality.name)
        .append(", ")
        .append(county.name);
}

bool PointLess(GeoPoint a, GeoPoint b) { return std::tie(a.lon, a.lat) < std::tie(b.lon, b.lat); }

struct PointsLess {
    bool operator()(const std::vector<GeoPoint>& a, const std::vector<GeoPoint>& b) const {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), PointLess);
    }
};

std::uint64_t Key(GeoPoint p) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.lon)) << 32 |
           static_cast<std::uint32_t>(p.lat);
}

// ---- Writing ------------------------------------------------------------------------------------

class Writer {
public:
    void Varint(std::uint64_t v) { format::AppendVarint(bytes_, v); }
    void Signed(std::int64_t v) { Varint(format::Zigzag(v)); }
    void Byte(std::uint8_t b) { bytes_ += static_cast<char>(b); }
    void Text(std::string_view text) {
        Varint(text.size());
        bytes_ += text;
    }
    void Raw(std::string_view bytes) { bytes_ += bytes; }
    std::size_t Size() const { return bytes_.size(); }
    std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

// The unit table: each name and code once, numbered in the order first met.
class UnitTable {
public:
    std::size_t Number(const UnitName& unit) {
        const auto [at, added] =
            numbers_.try_emplace(std::tie(unit.name, unit.code), units_.size());
        if (added) units_.push_back(&unit);
        return at->second;
    }
    // Writes the table; `starts` gets where each unit begins in `out`.
    void Write(Writer& out, std::vector<std::uint32_t>& starts) const {
        out.Varint(units_.size());
        for (const UnitName* unit : units_) {
            starts.push_back(static_cast<std::uint32_t>(out.Size()));
            out.Text(unit->name);
            out.Text(unit->code);
        }
    }

private:
    std::map<std::tuple<const std::string&, const std::string&>, std::size_t> numbers_;
    std::vector<const UnitName*> units_;
};

// A ring as arcs: it is their points from the point `turn` on, and then
// those before it.
struct RingArcs {
    std::vector<std::int64_t> arcs;
    std::size_t turn = 0;
};

// The arcs that the outlines are cut into. A point where the rings through
// it do not all have the same two neighbours is a junction (TopoJSON's rule):
// rings are cut at their junctions, and a stretch between two junctions that
// two rings share, in either direction, is stored once. A ring without a
// junction is one closed arc, started at its least point so that another
// ring of the same points finds it.
class ArcTable {
public:
    void Note(const Area& area) {
        for (const auto& ring : area.rings) {
            const std::size_t n = ring.size();
            for (std::size_t i = 0; i < n; ++i) {
                const GeoPoint before = ring[(i + n - 1) % n], after = ring[(i + 1) % n];
                const auto [at, added] = seen_.try_emplace(Key(ring[i]), Seen{before, after});
                Seen& seen = at->second;
                if (!added && !(seen.a == before && seen.b == after) &&
                    !(seen.a == after && seen.b == before))
                    seen.junction = true;
            }
        }
    }

    // The area's rings as arc numbers (~n backwards), adding arcs as needed.
    std::vector<RingArcs> Rings(const Area& area) {
        std::vector<RingArcs> rings;
        for (const auto& ring : area.rings) {
            std::vector<std::int64_t>& refs = rings.emplace_back().arcs;
            const std::size_t n = ring.size();
            std::vector<std::size_t> cuts;
            for (std::size_t i = 0; i < n; ++i)
                if (seen_.at(Key(ring[i])).junction) cuts.push_back(i);
            if (n == 0) continue;
            if (cuts.empty()) {
                const std::size_t least = static_cast<std::size_t>(
                    std::min_element(ring.begin(), ring.end(), PointLess) - ring.begin());
                std::vector<GeoPoint> arc(ring.begin() + least, ring.end());
                arc.insert(arc.end(), ring.begin(), ring.begin() + least + 1);
                refs.push_back(Ref(std::move(arc)));
                rings.back().turn = (n - least) % n;
                continue;
            }
            rings.back().turn = (n - cuts[0]) % n;
            for (std::size_t c = 0; c < cuts.size(); ++c) {
                const std::size_t from = cuts[c];
                const std::size_t to = c + 1 < cuts.size() ? cuts[c + 1] : cuts[0] + n;
                std::vector<GeoPoint> arc;
                for (std::size_t i = from; i <= to; ++i) arc.push_back(ring[i % n]);
                refs.push_back(Ref(std::move(arc)));
            }
        }
        return rings;
    }

    const std::vector<std::vector<GeoPoint>>& Arcs() const { return arcs_; }

private:
    std::int64_t Ref(std::vector<GeoPoint> arc) {
        if (const auto at = numbers_.find(arc); at != numbers_.end()) return at->second;
        std::vector<GeoPoint> backwards(arc.rbegin(), arc.rend());
        if (const auto at = numbers_.find(backwards); at != numbers_.end()) return ~at->second;
        const auto number = static_cast<std::int64_t>(arcs_.size());
        numbers_.emplace(arc, number);
        arcs_.push_back(std::move(arc));
        return number;
    }

    struct Seen {
        GeoPoint a, b;  // the neighbours where the point was first met
        bool junction = false;
    };
    std::unordered_map<std::uint64_t, Seen> seen_;
    std::map<std::vector<GeoPoint>, std::int64_t, PointsLess> numbers_;
    std::vector<std::vector<GeoPoint>> arcs_;
};

void CheckPoint(GeoPoint p) {
    if (std::abs(std::int64_t{p.lon}) > kMaxLon || std::abs(std::int64_t{p.lat}) > kMaxLat)
        throw Exception("the point " + std::to_string(p.lon) + ", " + std::to_string(p.lat) +
                        " is not on the globe");
}

// The grid all outline points lie on: the least coordinates, and the greatest
// common divisor of every point's distance from them.
struct Grid {
    std::int64_t lon = 0, lat = 0, lonStep = 1, latStep = 1;
};

Grid GridOf(const std::vector<std::vector<GeoPoint>>& arcs) {
    Grid grid;
    bool any = false;
    for (const auto& arc : arcs)
        for (const GeoPoint p : arc) {
            grid.lon = any ? std::min<std::int64_t>(grid.lon, p.lon) : p.lon;
            grid.lat = any ? std::min<std::int64_t>(grid.lat, p.lat) : p.lat;
            any = true;
        }
    std::int64_t lonStep = 0, latStep = 0;
    for (const auto& arc : arcs)
        for (const GeoPoint p : arc) {
            lonStep = std::gcd(lonStep, p.lon - grid.lon);
            latStep = std::gcd(latStep, p.lat - grid.lat);
        }
    grid.lonStep = std::max<std::int64_t>(lonStep, 1);
    grid.latStep = std::max<std::int64_t>(latStep, 1);
    return grid;
}

// The places section, and where each unit and place begins in it.
struct PlacesSection {
    std::string bytes;
    std::vector<std::uint32_t> units, places;
};

PlacesSection WritePlaces(const PlaceMap& map) {
    PlacesSection made;
    UnitTable units;
    Writer table;
    table.Varint(map.Counties().size());
    for (const County& county : map.Counties()) table.Varint(units.Number(county.unit));
    table.Varint(map.Places().size());
    const auto numberOrNone = [&units](const UnitName& unit) -> std::uint64_t {
        return unit.name.empty() && unit.code.empty() ? 0 : units.Number(unit) + 1;
    };
    for (const Place& place : map.Places()) {
        made.places.push_back(static_cast<std::uint32_t>(table.Size()));
        const bool hasMunicipality = !place.municipality.name.empty();
        const bool hasCounty = !place.county.name.empty();
        if (hasMunicipality && hasCounty &&
            place.line ==
                UnitMunicipalityCountyLine(place.unit, place.municipality, place.county)) {
            table.Byte(static_cast<std::uint8_t>(LineForm::UnitMunicipalityCounty));
        } else if (hasCounty && place.line == UnitCountyLine(place.unit, place.county)) {
            table.Byte(static_cast<std::uint8_t>(LineForm::UnitCounty));
        } else {
            table.Byte(static_cast<std::uint8_t>(LineForm::Written));
            table.Text(place.line);
        }
        table.Varint(units.Number(place.unit));
        table.Byte(static_cast<std::uint8_t>(place.type));
        table.Varint(numberOrNone(place.municipality));
        table.Varint(numberOrNone(place.county));
        if (!std::isfinite(place.areaKm2) || place.areaKm2 < 0 ||
            place.areaKm2 * 1e6 > static_cast<double>(format::kMaxAreaM2))
            throw Exception("the area of \"" + place.line + "\" cannot be written");
        table.Varint(static_cast<std::uint64_t>(std::llround(place.areaKm2 * 1e6)));
        CheckPoint(place.point);
        table.Signed(place.point.lon);
        table.Signed(place.point.lat);
        table.Varint(place.former.size());
        for (const UnitName& unit : place.former) table.Varint(units.Number(unit));
        table.Varint(place.successors.size());
        for (const UnitName& unit : place.successors) table.Varint(units.Number(unit));
        table.Byte(place.ended ? 1 : 0);
        table.Text(place.asOf);
        table.Varint(place.earlier.size());
        for (const Earlier& earlier : place.earlier) {
            table.Text(earlier.date);
            table.Varint(numberOrNone(earlier.name));
            table.Varint(numberOrNone(earlier.municipality));
        }
    }
    Writer section;
    units.Write(section, made.units);
    for (std::uint32_t& start : made.places) start += static_cast<std::uint32_t>(section.Size());
    section.Raw(table.Take());
    made.bytes = section.Take();
    return made;
}

std::string WriteIndex(const PlacesSection& places, const std::vector<std::uint32_t>& slots) {
    std::string index;
    for (const std::size_t count : {places.units.size(), places.places.size(), slots.size()})
        format::AppendIndexNumber(index, static_cast<std::uint32_t>(count));
    for (const auto* table : {&places.units, &places.places})
        for (const std::uint32_t number : *table) format::AppendIndexNumber(index, number);
    for (const std::uint32_t slot : slots)
        format::AppendIndexNumber(index, format::StoredSlot(slot, places.places));
    return index;
}

std::string WriteOutlines(const PlaceMap& map) {
    ArcTable arcs;
    for (const Place& place : map.Places()) arcs.Note(place.outline);
    for (const County& county : map.Counties()) arcs.Note(county.outline);
    Writer areas;
    format::ArcNumbers guess;
    const auto writeArea = [&](const Area& area) {
        const auto rings = arcs.Rings(area);
        areas.Varint(rings.size());
        for (const RingArcs& ring : rings) {
            areas.Varint(ring.arcs.size());
            for (const std::int64_t ref : ring.arcs) areas.Varint(guess.Write(ref));
            areas.Varint(ring.turn);
        }
    };
    for (const Place& place : map.Places()) writeArea(place.outline);
    for (const County& county : map.Counties()) writeArea(county.outline);

    Writer section;
    const Grid grid = GridOf(arcs.Arcs());
    section.Signed(grid.lon);
    section.Signed(grid.lat);
    section.Varint(static_cast<std::uint64_t>(grid.lonStep));
    section.Varint(static_cast<std::uint64_t>(grid.latStep));
    section.Varint(arcs.Arcs().size());
    std::int64_t x = 0, y = 0;  // the point before, in grid steps
    for (const auto& arc : arcs.Arcs()) {
        section.Varint(arc.size());
        for (const GeoPoint point : arc) {
            CheckPoint(point);
            const std::int64_t nx = (point.lon - grid.lon) / grid.lonStep;
            const std::int64_t ny = (point.lat - grid.lat) / grid.latStep;
            section.Signed(nx - x);
            section.Signed(ny - y);
            x = nx;
            y = ny;
        }
    }
    section.Raw(areas.Take());
    return section.Take();
}

}  // namespace

std::string EncodeMap(const PlaceMap& map) {
    const PlacesSection places = WritePlaces(map);
    if (places.bytes.size() >= format::kSlotPlace)
        throw Exception("the places are too many for the index");
    const std::string index = WriteIndex(places, map.LineSlots());
    const std::string outlines = WriteOutlines(map);
    std::string out(kMapMagic);
    format::AppendVarint(out, kMapVersion);
    for (const std::size_t size : {places.bytes.size(), index.size(), outlines.size()})
        format::AppendVarint(out, size);
    return out.append(places.bytes).append(index).append(outlines);
}

}  // namespace pindora::map
