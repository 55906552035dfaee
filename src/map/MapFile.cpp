// SPDX-License-Identifier: MIT
#include "map/MapFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Texts.h"
#include "map/MapBytes.h"

namespace pindora::map {
namespace {

using bytes::Damaged;
using bytes::kMaxLat;
using bytes::kMaxLon;
using bytes::LineForm;
using bytes::Reader;

// The most grid steps a point may lie from the origin, and one point from the
// next: the whole globe at a step of 1.
constexpr std::int64_t kMaxSteps = 2 * kMaxLon;
// The outlines may repeat the arcs' points this many times over, all in all:
// a border is drawn by the two units beside it and by their municipalities,
// counties and former municipalities. This bounds what a few bytes that name
// one long arc many times can make the decoder allocate.
constexpr std::uint64_t kUsesPerArcPoint = 16;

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
    void Varint(std::uint64_t v) {
        for (; v >= 0x80; v >>= 7) bytes_ += static_cast<char>((v & 0x7f) | 0x80);
        bytes_ += static_cast<char>(v);
    }
    void Signed(std::int64_t v) {
        Varint(static_cast<std::uint64_t>(v) << 1 ^ static_cast<std::uint64_t>(v >> 63));
    }
    void Byte(std::uint8_t b) { bytes_ += static_cast<char>(b); }
    void Text(std::string_view text) {
        Varint(text.size());
        bytes_ += text;
    }
    // A section: its size, then its bytes.
    void Section(const Writer& section) { Text(section.bytes_); }
    void Raw(std::string_view bytes) { bytes_ += bytes; }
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
    void Write(Writer& out) const {
        out.Varint(units_.size());
        for (const UnitName* unit : units_) {
            out.Text(unit->name);
            out.Text(unit->code);
        }
    }

private:
    std::map<std::tuple<const std::string&, const std::string&>, std::size_t> numbers_;
    std::vector<const UnitName*> units_;
};

// The arc numbers of the outlines are written as their difference from the
// number expected: the one after the arc before when that went forwards, the
// one before it when backwards. A ring's new arcs are numbered in its order,
// and a border it shares with a ring before runs through that one's arcs
// backwards, so most differences are 0.
class ArcGuess {
public:
    // The number written for an arc (~n is arc n backwards).
    std::uint64_t Write(std::int64_t ref) {
        const bool backwards = ref < 0;
        const std::int64_t number = backwards ? ~ref : ref;
        const std::int64_t miss = number - Next(number, backwards);
        return (static_cast<std::uint64_t>(miss) << 1 ^ static_cast<std::uint64_t>(miss >> 63))
                   << 1 |
               (backwards ? 1 : 0);
    }
    // The arc of a number read (~n backwards), or nothing when it is beyond
    // `arcs`.
    std::optional<std::int64_t> Read(std::uint64_t written, std::size_t arcs) {
        const bool backwards = (written & 1) != 0;
        const std::uint64_t zigzag = written >> 1;
        const std::int64_t miss =
            static_cast<std::int64_t>(zigzag >> 1) ^ -static_cast<std::int64_t>(zigzag & 1);
        const std::int64_t number = expected_ + miss;  // no overflow: |expected_| <= arcs + 1
        if (number < 0 || static_cast<std::uint64_t>(number) >= arcs) return std::nullopt;
        Next(number, backwards);
        return backwards ? ~number : number;
    }

private:
    // The number expected now; then the one expected after `number`.
    std::int64_t Next(std::int64_t number, bool backwards) {
        const std::int64_t expected = expected_;
        expected_ = backwards ? number - 1 : number + 1;
        return expected;
    }

    std::int64_t expected_ = 0;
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

void WritePlaces(const PlaceMap& map, Writer& out) {
    UnitTable units;
    Writer table;
    table.Varint(map.Counties().size());
    for (const County& county : map.Counties()) table.Varint(units.Number(county.unit));
    table.Varint(map.Places().size());
    const auto numberOrNone = [&units](const UnitName& unit) -> std::uint64_t {
        return unit.name.empty() && unit.code.empty() ? 0 : units.Number(unit) + 1;
    };
    for (const Place& place : map.Places()) {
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
            place.areaKm2 * 1e6 > static_cast<double>(bytes::kMaxAreaM2))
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
    units.Write(section);
    section.Raw(table.Take());
    out.Section(section);
}

void WriteOutlines(const PlaceMap& map, Writer& out) {
    ArcTable arcs;
    for (const Place& place : map.Places()) arcs.Note(place.outline);
    for (const County& county : map.Counties()) arcs.Note(county.outline);
    Writer areas;
    ArcGuess guess;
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
    out.Section(section);
}

// ---- Reading ------------------------------------------------------------------------------------

// The arcs' points, and how many points the outlines may still take from them.
struct ArcPoints {
    std::vector<std::vector<GeoPoint>> arcs;
    std::uint64_t budget = 0;
    ArcGuess guess;  // the arc numbers' reading, from the first outline to the last
};

ArcPoints ReadArcs(Reader& in) {
    const std::int64_t lon = in.Signed("the grid"), lat = in.Signed("the grid");
    const std::uint64_t lonStep = in.Varint("the grid"), latStep = in.Varint("the grid");
    if (lon < -kMaxLon || lon > kMaxLon || lat < -kMaxLat || lat > kMaxLat || lonStep < 1 ||
        lonStep > std::uint64_t{kMaxSteps} || latStep < 1 || latStep > std::uint64_t{kMaxSteps})
        Damaged("the grid is not on the globe");
    ArcPoints table;
    table.arcs.resize(in.Count("the arc table"));
    std::int64_t x = 0, y = 0;  // the point before, in grid steps
    for (auto& arc : table.arcs) {
        const std::size_t size = in.Count("an arc's points");
        if (size < 2) Damaged("an arc has fewer than two points");
        arc.reserve(size);
        for (std::size_t i = 0; i < size; ++i) {
            const std::int64_t dx = in.Signed("an arc's point");
            const std::int64_t dy = in.Signed("an arc's point");
            if (dx < -kMaxSteps || dx > kMaxSteps || dy < -kMaxSteps || dy > kMaxSteps)
                Damaged("an arc's point is not on the globe");
            x += dx;
            y += dy;
            const std::int64_t px = lon + x * static_cast<std::int64_t>(lonStep);
            const std::int64_t py = lat + y * static_cast<std::int64_t>(latStep);
            if (x < 0 || x > kMaxSteps || y < 0 || y > kMaxSteps || px > kMaxLon || py > kMaxLat)
                Damaged("an arc's point is not on the globe");
            arc.push_back({static_cast<std::int32_t>(px), static_cast<std::int32_t>(py)});
        }
        table.budget += size * kUsesPerArcPoint;
    }
    return table;
}

Area ReadArea(Reader& in, ArcPoints& table) {
    Area area;
    area.rings.resize(in.Count("an outline's rings"));
    for (auto& ring : area.rings) {
        const std::size_t refs = in.Count("a ring's arcs");
        for (std::size_t r = 0; r < refs; ++r) {
            const std::optional<std::int64_t> read =
                table.guess.Read(in.Varint("a ring's arc"), table.arcs.size());
            if (!read) Damaged("a ring's arc is beyond the arc table");
            const std::int64_t ref = *read;
            const auto number = static_cast<std::uint64_t>(ref < 0 ? ~ref : ref);
            const auto& arc = table.arcs[number];
            if (arc.size() - 1 > table.budget)
                Damaged("the outlines name the arcs more often than a map can");
            table.budget -= arc.size() - 1;
            const GeoPoint first = ref < 0 ? arc.back() : arc.front();
            if (!ring.empty() && !(ring.back() == first)) Damaged("a ring's arcs do not join");
            if (!ring.empty()) ring.pop_back();  // the joint, which the arc brings again
            if (ref < 0)
                ring.insert(ring.end(), arc.rbegin(), arc.rend());
            else
                ring.insert(ring.end(), arc.begin(), arc.end());
        }
        if (!ring.empty()) {
            if (!(ring.back() == ring.front())) Damaged("a ring does not close");
            ring.pop_back();
        }
        const std::uint64_t turn = in.Varint("a ring's first point");
        if (turn > 0 && turn >= ring.size()) Damaged("a ring's first point is beyond the ring");
        std::rotate(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(turn), ring.end());
    }
    return area;
}

}  // namespace

std::string_view ProblemText(EMapFile::Problem problem) {
    switch (problem) {
        case EMapFile::Problem::Missing:
            return Texts::MapFileMissing;
        case EMapFile::Problem::Unreadable:
            return Texts::MapFileUnreadable;
        case EMapFile::Problem::Damaged:
            return Texts::MapFileDamaged;
    }
    return Texts::MapFileDamaged;
}

std::string EncodeMap(const PlaceMap& map) {
    Writer out;
    out.Raw(kMapMagic);
    out.Varint(kMapVersion);
    WritePlaces(map, out);
    WriteOutlines(map, out);
    return out.Take();
}

namespace {

UnitName Unit(const bytes::Records& records, std::uint32_t number) {
    const bytes::UnitRecord& unit = records.units[number];
    return {std::string(unit.name), std::string(unit.code)};
}

// The map of a file's first bytes, which hold at least the places.
PlaceMap Decode(std::string_view head, std::uint64_t fileSize, Outlines outlines) {
    const bytes::Sections sections = bytes::Split(head, fileSize);
    const bytes::Records records = bytes::ReadRecords(sections.places);
    const auto units = [&records](std::uint32_t first, std::uint32_t count) {
        std::vector<UnitName> named;
        named.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i)
            named.push_back(Unit(records, records.lists[first + i]));
        return named;
    };
    std::vector<County> counties;
    counties.reserve(records.counties.size());
    for (const std::uint32_t county : records.counties)
        counties.push_back({Unit(records, county), {}});
    std::vector<Place> places(records.places.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        const bytes::PlaceRecord& record = records.places[i];
        Place& place = places[i];
        const auto pieces = records.LinePieces(record);
        std::size_t size = 0;
        for (const std::string_view piece : pieces) size += piece.size();
        place.line.reserve(size);
        for (const std::string_view piece : pieces) place.line += piece;
        place.unit = Unit(records, record.unit);
        place.type = record.type;
        if (record.municipality != 0) place.municipality = Unit(records, record.municipality - 1);
        if (record.county != 0) place.county = Unit(records, record.county - 1);
        place.areaKm2 = static_cast<double>(record.areaM2) / 1e6;
        place.point = record.point;
        place.former = units(record.former, record.formerCount);
        place.successors = units(record.successors, record.successorCount);
        place.ended = record.ended;
        place.asOf = record.asOf;
        for (std::uint32_t e = 0; e < record.earlierCount; ++e) {
            const bytes::EarlierRecord& earlier = records.earlier[record.earlier + e];
            Earlier& made = place.earlier.emplace_back();
            made.date = earlier.date;
            if (earlier.name != 0) made.name = Unit(records, earlier.name - 1);
            if (earlier.municipality != 0)
                made.municipality = Unit(records, earlier.municipality - 1);
        }
    }
    if (outlines == Outlines::Read && sections.outlines) {
        Reader shapes(*sections.outlines);
        ArcPoints table = ReadArcs(shapes);
        for (Place& place : places) place.outline = ReadArea(shapes, table);
        for (County& county : counties) county.outline = ReadArea(shapes, table);
        shapes.End("the outlines");
    }
    return PlaceMap(std::move(counties), std::move(places));
}

}  // namespace

PlaceMap DecodeMap(std::string_view bytes, Outlines outlines) {
    return Decode(bytes, bytes.size(), outlines);
}

PlaceMap ReadMapFile(const std::string& path, Outlines outlines) {
    std::uint64_t size = 0;
    const std::string bytes = bytes::ReadFileBytes(path, outlines, size);
    return Decode(bytes, size, outlines);
}

}  // namespace pindora::map
