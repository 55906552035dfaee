// SPDX-License-Identifier: MIT
#include "map/MapFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <system_error>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Texts.h"
#include "os/Files.h"

namespace pindora::map {
namespace {

constexpr std::int64_t kMaxLon = 180'000'000;
constexpr std::int64_t kMaxLat = 90'000'000;
// The most grid steps a point may lie from the origin, and one point from the
// next: the whole globe at a step of 1.
constexpr std::int64_t kMaxSteps = 2 * kMaxLon;
// The outlines may repeat the arcs' points this many times over, all in all:
// a border is drawn by the two units beside it and by their municipalities,
// counties and former municipalities. This bounds what a few bytes that name
// one long arc many times can make the decoder allocate.
constexpr std::uint64_t kUsesPerArcPoint = 16;

constexpr std::uint8_t kLastType = static_cast<std::uint8_t>(UnitType::Maakond);

enum class LineForm : std::uint8_t { Written = 0, UnitCounty = 1, UnitMunicipalityCounty = 2 };

std::string UnitCountyLine(const UnitName& unit, const UnitName& county) {
    return unit.name + ", " + county.name;
}
std::string UnitMunicipalityCountyLine(const UnitName& unit, const UnitName& municipality,
                                       const UnitName& county) {
    return unit.name + ", " + municipality.name + ", " + county.name;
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
        if (!std::isfinite(place.areaKm2) || place.areaKm2 < 0 || place.areaKm2 > 1e12)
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
    const auto writeArea = [&](const Area& area) {
        const auto rings = arcs.Rings(area);
        areas.Varint(rings.size());
        for (const RingArcs& ring : rings) {
            areas.Varint(ring.arcs.size());
            for (const std::int64_t ref : ring.arcs) areas.Signed(ref);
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
    for (const auto& arc : arcs.Arcs()) {
        section.Varint(arc.size());
        std::int64_t x = 0, y = 0;
        for (std::size_t i = 0; i < arc.size(); ++i) {
            CheckPoint(arc[i]);
            const std::int64_t nx = (arc[i].lon - grid.lon) / grid.lonStep;
            const std::int64_t ny = (arc[i].lat - grid.lat) / grid.latStep;
            if (i == 0) {
                section.Varint(static_cast<std::uint64_t>(nx));
                section.Varint(static_cast<std::uint64_t>(ny));
            } else {
                section.Signed(nx - x);
                section.Signed(ny - y);
            }
            x = nx;
            y = ny;
        }
    }
    section.Raw(areas.Take());
    out.Section(section);
}

// ---- Reading ------------------------------------------------------------------------------------

[[noreturn]] void Damaged(const std::string& what) {
    throw EMapFile(EMapFile::Problem::Damaged, "damaged map file: " + what);
}

// The bytes of a file or a section, read from the front; every read checks
// that the bytes are there.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t Left() const { return bytes_.size() - at_; }

    std::uint8_t Byte(const char* what) {
        if (at_ == bytes_.size()) Damaged(std::string(what) + " is cut short");
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }
    std::uint64_t Varint(const char* what) {
        std::uint64_t value = 0;
        for (int shift = 0;; shift += 7) {
            const std::uint8_t b = Byte(what);
            if (shift == 63 && b > 1) Damaged(std::string(what) + " is too large");
            value |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if ((b & 0x80) == 0) return value;
        }
    }
    std::int64_t Signed(const char* what) {
        const std::uint64_t v = Varint(what);
        return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
    }
    // A number of things that each take at least one more byte.
    std::size_t Count(const char* what) {
        const std::uint64_t count = Varint(what);
        if (count > Left()) Damaged(std::string(what) + " counts more than the bytes left");
        return static_cast<std::size_t>(count);
    }
    std::size_t Number(std::size_t limit, const char* what) {
        const std::uint64_t number = Varint(what);
        if (number >= limit) Damaged(std::string(what) + " is beyond its table");
        return static_cast<std::size_t>(number);
    }
    std::string Text(const char* what) {
        const std::size_t size = Count(what);
        std::string text(bytes_.substr(at_, size));
        at_ += size;
        return text;
    }
    Reader Section(const char* what) {
        const std::size_t size = Count(what);
        Reader section(bytes_.substr(at_, size));
        at_ += size;
        return section;
    }
    void Skip(std::size_t size) { at_ += std::min(size, Left()); }
    void End(const char* what) {
        if (Left() != 0)
            Damaged(std::string(what) + " is followed by bytes that belong to nothing");
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

GeoPoint ReadPoint(Reader& in) {
    const std::int64_t lon = in.Signed("a place's point"), lat = in.Signed("a place's point");
    if (lon < -kMaxLon || lon > kMaxLon || lat < -kMaxLat || lat > kMaxLat)
        Damaged("a place's point is not on the globe");
    return {static_cast<std::int32_t>(lon), static_cast<std::int32_t>(lat)};
}

struct PlacesSection {
    std::vector<County> counties;
    std::vector<Place> places;
};

PlacesSection ReadPlaces(Reader in) {
    std::vector<UnitName> units(in.Count("the unit table"));
    for (UnitName& unit : units) {
        unit.name = in.Text("a unit's name");
        unit.code = in.Text("a unit's code");
    }
    const auto unit = [&](const char* what) { return units[in.Number(units.size(), what)]; };
    const auto unitOrNone = [&](const char* what) {
        const std::size_t n = in.Number(units.size() + 1, what);
        return n == 0 ? UnitName{} : units[n - 1];
    };

    PlacesSection section;
    section.counties.resize(in.Count("the county table"));
    for (County& county : section.counties) county.unit = unit("a county");
    section.places.resize(in.Count("the place table"));
    for (Place& place : section.places) {
        const std::uint8_t form = in.Byte("a line's form");
        if (form > static_cast<std::uint8_t>(LineForm::UnitMunicipalityCounty))
            Damaged("a line has the unknown form " + std::to_string(form));
        if (form == static_cast<std::uint8_t>(LineForm::Written)) place.line = in.Text("a line");
        place.unit = unit("a place's unit");
        const std::uint8_t type = in.Byte("a place's type");
        if (type > kLastType) Damaged("a place has the unknown type " + std::to_string(type));
        place.type = static_cast<UnitType>(type);
        place.municipality = unitOrNone("a place's municipality");
        place.county = unitOrNone("a place's county");
        if (form == static_cast<std::uint8_t>(LineForm::UnitCounty)) {
            if (place.county.name.empty()) Damaged("a line made with its county has none");
            place.line = UnitCountyLine(place.unit, place.county);
        } else if (form == static_cast<std::uint8_t>(LineForm::UnitMunicipalityCounty)) {
            if (place.county.name.empty() || place.municipality.name.empty())
                Damaged("a line made with its municipality and county lacks one");
            place.line = UnitMunicipalityCountyLine(place.unit, place.municipality, place.county);
        }
        place.areaKm2 = static_cast<double>(in.Varint("a place's area")) / 1e6;
        place.point = ReadPoint(in);
        place.former.resize(in.Count("a place's former municipalities"));
        for (UnitName& former : place.former) former = unit("a former municipality");
        place.successors.resize(in.Count("a place's successors"));
        for (UnitName& successor : place.successors) successor = unit("a successor");
        const std::uint8_t ended = in.Byte("a place's end mark");
        if (ended > 1) Damaged("a place's end mark is neither 0 nor 1");
        place.ended = ended == 1;
    }
    in.End("the place table");
    return section;
}

// The arcs' points, and how many points the outlines may still take from them.
struct ArcPoints {
    std::vector<std::vector<GeoPoint>> arcs;
    std::uint64_t budget = 0;
};

ArcPoints ReadArcs(Reader& in) {
    const std::int64_t lon = in.Signed("the grid"), lat = in.Signed("the grid");
    const std::uint64_t lonStep = in.Varint("the grid"), latStep = in.Varint("the grid");
    if (lon < -kMaxLon || lon > kMaxLon || lat < -kMaxLat || lat > kMaxLat || lonStep < 1 ||
        lonStep > kMaxSteps || latStep < 1 || latStep > kMaxSteps)
        Damaged("the grid is not on the globe");
    ArcPoints table;
    table.arcs.resize(in.Count("the arc table"));
    for (auto& arc : table.arcs) {
        const std::size_t size = in.Count("an arc's points");
        if (size < 2) Damaged("an arc has fewer than two points");
        arc.reserve(size);
        std::int64_t x = 0, y = 0;
        for (std::size_t i = 0; i < size; ++i) {
            const std::int64_t dx = i == 0 ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                                                 in.Varint("an arc's point"), kMaxSteps + 1))
                                           : in.Signed("an arc's point");
            const std::int64_t dy = i == 0 ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                                                 in.Varint("an arc's point"), kMaxSteps + 1))
                                           : in.Signed("an arc's point");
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
            const std::int64_t ref = in.Signed("a ring's arc");
            const std::uint64_t number = static_cast<std::uint64_t>(ref < 0 ? ~ref : ref);
            if (number >= table.arcs.size()) Damaged("a ring's arc is beyond the arc table");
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

PlaceMap DecodeMap(std::string_view bytes, Outlines outlines) {
    if (!bytes.starts_with(kMapMagic)) Damaged("it does not begin as a map file does");
    Reader in(bytes.substr(kMapMagic.size()));
    if (const std::uint64_t version = in.Varint("the version"); version != kMapVersion)
        Damaged("version " + std::to_string(version) + ", where this program reads version " +
                std::to_string(kMapVersion));
    PlacesSection section = ReadPlaces(in.Section("the places section"));
    Reader shapes = in.Section("the outlines section");
    in.End("the outlines section");
    if (outlines == Outlines::Read) {
        ArcPoints table = ReadArcs(shapes);
        for (Place& place : section.places) place.outline = ReadArea(shapes, table);
        for (County& county : section.counties) county.outline = ReadArea(shapes, table);
        shapes.End("the outlines");
    }
    return PlaceMap(std::move(section.counties), std::move(section.places));
}

PlaceMap ReadMapFile(const std::string& path, Outlines outlines) {
    os::File file;
    os::FileInfo info;
    if (const std::error_code error =
            os::OpenRegular(path, os::Access::Read, os::IfMissing::Fail, file, info)) {
        const bool missing = error == std::errc::no_such_file_or_directory;
        throw EMapFile(missing ? EMapFile::Problem::Missing : EMapFile::Problem::Unreadable,
                       EInOutError::TextFor(EInOutError::CodeFor(error)));
    }
    if (info.size > kMaxMapFileSize)
        Damaged("it is larger than " + std::to_string(kMaxMapFileSize) + " bytes");
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.size));
    if (const std::error_code error =
            os::ReadUpTo(file, static_cast<std::size_t>(info.size), bytes))
        throw EMapFile(EMapFile::Problem::Unreadable,
                       EInOutError::TextFor(EInOutError::CodeFor(error)));
    return DecodeMap(bytes, outlines);
}

}  // namespace pindora::map
