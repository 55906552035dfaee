// SPDX-License-Identifier: MIT
#include "map/MapFile.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <utility>

#include "base/Texts.h"
#include "os/Files.h"

namespace pindora::map {
namespace {

using format::LineForm;

constexpr std::uint8_t kLastType = static_cast<std::uint8_t>(UnitType::Maakond);
// The index's counts, before its tables.
constexpr std::size_t kIndexHead = 3 * format::kIndexNumber;

[[noreturn]] void Damaged(const std::string& what) {
    throw EMapFile(EMapFile::Problem::Damaged, "damaged map file: " + what);
}
// What is damaged and how, kept out of the readers' way.
[[noreturn, gnu::noinline, gnu::cold]] void Damaged(const char* what, const char* how) {
    Damaged(std::string(what) + how);
}

// The bytes of a file or a section, read from the front; every read checks
// that the bytes are there.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t Left() const { return bytes_.size() - at_; }
    std::size_t Done() const { return at_; }

    std::uint8_t Byte(const char* what) {
        if (at_ == bytes_.size()) Damaged(what, " is cut short");
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }
    std::uint64_t Varint(const char* what) {
        // Most numbers take a few bytes, at most 9 of them for 63 bits.
        std::uint64_t value = 0;
        for (int shift = 0; shift < 63 && at_ < bytes_.size(); shift += 7) {
            const auto b = static_cast<std::uint8_t>(bytes_[at_++]);
            value |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (b < 0x80) return value;
        }
        return LongVarint(value, what);
    }
    std::int64_t Signed(const char* what) { return format::Unzigzag(Varint(what)); }
    // A number of things that each take at least one more byte.
    std::size_t Count(const char* what) {
        const std::uint64_t count = Varint(what);
        if (count > Left()) Damaged(what, " counts more than the bytes left");
        return static_cast<std::size_t>(count);
    }
    std::uint32_t Number(std::size_t limit, const char* what) {
        const std::uint64_t number = Varint(what);
        if (number >= limit) Damaged(what, " is beyond its table");
        return static_cast<std::uint32_t>(number);
    }
    std::string_view Text(const char* what) {
        const std::size_t size = Count(what);
        const std::string_view text = bytes_.substr(at_, size);
        at_ += size;
        return text;
    }
    void End(const char* what) {
        if (Left() != 0) Damaged(what, " is followed by bytes that belong to nothing");
    }

private:
    // The rest of a number whose first 63 bits are `value`, or a cut.
    [[gnu::noinline]] std::uint64_t LongVarint(std::uint64_t value, const char* what) {
        if (at_ == bytes_.size()) Damaged(what, " is cut short");
        const auto b = static_cast<std::uint8_t>(bytes_[at_++]);
        if (b > 1) Damaged(what, " is too large");
        return value | std::uint64_t{b} << 63;
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
};

// The sections' sizes and where the first begins.
struct Head {
    std::uint64_t places = 0, index = 0, outlines = 0;
    std::size_t start = 0;
};

Head ReadHead(std::string_view bytes) {
    if (!bytes.starts_with(kMapMagic)) Damaged("it does not begin as a map file does");
    Reader in(bytes.substr(kMapMagic.size()));
    if (const std::uint64_t version = in.Varint("the version"); version != kMapVersion)
        Damaged("version " + std::to_string(version) + ", where this program reads version " +
                std::to_string(kMapVersion));
    Head head;
    head.places = in.Varint("the places section");
    head.index = in.Varint("the index section");
    head.outlines = in.Varint("the outlines section");
    head.start = kMapMagic.size() + in.Done();
    return head;
}

GeoPoint ReadPoint(Reader& in) {
    const std::int64_t lon = in.Signed("a place's point"), lat = in.Signed("a place's point");
    if (lon < -format::kMaxLon || lon > format::kMaxLon || lat < -format::kMaxLat ||
        lat > format::kMaxLat)
        Damaged("a place's point is not on the globe");
    return {static_cast<std::int32_t>(lon), static_cast<std::int32_t>(lat)};
}

// The fields of a place's record that make its line; the units' numbers + 1.
struct LineFields {
    LineForm form = LineForm::Written;
    std::string_view written;  // the line, of form 0
    std::uint32_t unit = 0;
    UnitType type = UnitType::Kula;
    std::uint32_t municipality = 0, county = 0;
};

LineFields ReadLineFields(Reader& in, std::uint32_t units) {
    LineFields fields;
    const std::uint8_t form = in.Byte("a line's form");
    if (form > static_cast<std::uint8_t>(LineForm::UnitMunicipalityCounty))
        Damaged("a line has the unknown form " + std::to_string(form));
    fields.form = static_cast<LineForm>(form);
    if (fields.form == LineForm::Written) fields.written = in.Text("a line");
    fields.unit = in.Number(units, "a place's unit") + 1;
    const std::uint8_t type = in.Byte("a place's type");
    if (type > kLastType) Damaged("a place has the unknown type " + std::to_string(type));
    fields.type = static_cast<UnitType>(type);
    fields.municipality = in.Number(units + std::size_t{1}, "a place's municipality");
    fields.county = in.Number(units + std::size_t{1}, "a place's county");
    if (fields.form == LineForm::UnitCounty && fields.county == 0)
        Damaged("a line made with its county has none");
    if (fields.form == LineForm::UnitMunicipalityCounty &&
        (fields.county == 0 || fields.municipality == 0))
        Damaged("a line made with its municipality and county lacks one");
    return fields;
}

// Puts the units of a place's line fields into `place`; unitOf(n) gives the
// unit n + 1.
template <typename UnitOf>
void PutLineUnits(const LineFields& fields, UnitOf unitOf, MapFile::View& place) {
    place.unit = unitOf(fields.unit);
    place.type = fields.type;
    place.municipality = unitOf(fields.municipality);
    place.county = unitOf(fields.county);
}

// The pieces a line is made of, one after the other; those beyond the line's
// are empty. name(n) is the name of the unit n + 1.
template <typename NameOf>
std::array<std::string_view, 5> LinePieces(const LineFields& fields, NameOf name) {
    switch (fields.form) {
        case LineForm::Written:
            return {fields.written};
        case LineForm::UnitCounty:
            return {name(fields.unit), ", ", name(fields.county)};
        case LineForm::UnitMunicipalityCounty:
            return {name(fields.unit), ", ", name(fields.municipality), ", ", name(fields.county)};
    }
    return {};
}

// Reads the rest of a place's record, after its line's fields, into
// `place`; unitOf(n) gives the unit n + 1.
template <typename UnitOf>
void ReadPlaceRest(Reader& in, std::uint32_t units, UnitOf unitOf, MapFile::View& place) {
    const std::uint64_t areaM2 = in.Varint("a place's area");
    if (areaM2 > format::kMaxAreaM2) Damaged("a place's area is larger than the globe's");
    place.areaM2 = areaM2;
    place.point = ReadPoint(in);
    const auto list = [&](std::vector<MapFile::Unit>& named, const char* what, const char* each) {
        named.clear();
        for (std::size_t i = 0, count = in.Count(what); i < count; ++i)
            named.push_back(unitOf(in.Number(units, each) + 1));
    };
    list(place.former, "a place's former municipalities", "a former municipality");
    list(place.successors, "a place's successors", "a successor");
    const std::uint8_t ended = in.Byte("a place's end mark");
    if (ended > 1) Damaged("a place's end mark is neither 0 nor 1");
    place.ended = ended == 1;
    place.asOf = in.Text("a place's date");
    place.earlier.clear();
    for (std::size_t i = 0, count = in.Count("a place's earlier names"); i < count; ++i) {
        MapFile::View::Earlier& earlier = place.earlier.emplace_back();
        earlier.date = in.Text("an earlier name's date");
        earlier.name = unitOf(in.Number(units + std::size_t{1}, "an earlier name"));
        earlier.municipality = unitOf(in.Number(units + std::size_t{1}, "an earlier municipality"));
    }
}

// ---- The outlines -------------------------------------------------------------------------------

// The arcs' points, and how many points the outlines may still take from them.
struct ArcPoints {
    std::vector<std::vector<GeoPoint>> arcs;
    std::uint64_t budget = 0;
    format::ArcNumbers numbers;  // read from the first outline to the last
};

ArcPoints ReadArcs(Reader& in) {
    using format::kMaxLat, format::kMaxLon, format::kMaxSteps;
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
        table.budget += size * format::kUsesPerArcPoint;
    }
    return table;
}

Area ReadArea(Reader& in, ArcPoints& table) {
    Area area;
    area.rings.resize(in.Count("an outline's rings"));
    for (auto& ring : area.rings) {
        const std::size_t refs = in.Count("a ring's arcs");
        for (std::size_t r = 0; r < refs; ++r) {
            std::int64_t ref = 0;
            if (!table.numbers.Read(in.Varint("a ring's arc"), table.arcs.size(), ref))
                Damaged("a ring's arc is beyond the arc table");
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

// The unit whose record begins at `start` of the places section, read with
// every check.
[[gnu::noinline]] MapFile::Unit LongUnit(std::string_view places, std::size_t start,
                                         std::uint32_t number) {
    if (start > places.size()) Damaged("a unit's record is beyond the places section");
    Reader in(places.substr(start));
    MapFile::Unit unit;
    unit.name = in.Text("a unit's name");
    unit.code = in.Text("a unit's code");
    unit.number = number;
    return unit;
}

UnitName Named(const MapFile::Unit& unit) {
    return {std::string(unit.name), std::string(unit.code)};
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

// ---- MapFile ------------------------------------------------------------------------------------

MapFile MapFile::Decode(std::string bytes) {
    return MapFile(std::make_unique<const std::string>(std::move(bytes)), {});
}

MapFile MapFile::Read(const std::string& path) {
    os::File file;
    os::FileInfo info;
    os::MappedBytes mapped;
    std::error_code error =
        os::OpenRegular(path, os::Access::Read, os::IfMissing::Fail, file, info);
    if (!error && info.size > kMaxMapFileSize)
        Damaged("it is larger than " + std::to_string(kMaxMapFileSize) + " bytes");
    if (!error) error = os::MappedBytes::Map(file, static_cast<std::size_t>(info.size), mapped);
    if (error)
        throw EMapFile(error == std::errc::no_such_file_or_directory
                           ? EMapFile::Problem::Missing
                           : EMapFile::Problem::Unreadable,
                       EInOutError::TextFor(EInOutError::CodeFor(error)));
    return MapFile(nullptr, std::move(mapped));
}

MapFile::MapFile(std::unique_ptr<const std::string> held, os::MappedBytes mapped)
    : held_(std::move(held)), mapped_(std::move(mapped)) {
    const std::string_view all = held_ ? std::string_view(*held_) : mapped_.Bytes();
    const Head head = ReadHead(all);
    std::uint64_t left = all.size() - head.start;
    const auto section = [&](std::uint64_t size, const char* what) {
        if (size > left) Damaged(std::string(what) + " counts more than the bytes left");
        left -= size;
        return static_cast<std::size_t>(size);
    };
    const std::size_t places = section(head.places, "the places section");
    const std::size_t index = section(head.index, "the index section");
    const std::size_t outlines = section(head.outlines, "the outlines section");
    if (left != 0) Damaged("the outlines section is followed by bytes that belong to nothing");
    placesSection_ = all.substr(head.start, places);
    index_ = all.substr(head.start + places, index);
    outlines_ = all.substr(head.start + places + index, outlines);
    if (index_.size() < kIndexHead) Damaged("the index section is cut short");
    units_ = format::IndexNumber(index_.data());
    places_ = format::IndexNumber(index_.data() + format::kIndexNumber);
    slots_ = format::IndexNumber(index_.data() + 2 * format::kIndexNumber);
    if (kIndexHead + (std::uint64_t{units_} + places_ + slots_) * format::kIndexNumber !=
        index_.size())
        Damaged("the index section's size is not that of its tables");
    if (slots_ != format::SlotCount(places_))
        Damaged("the index has " + std::to_string(slots_) + " slots for " +
                std::to_string(places_) + " places");
}

std::size_t MapFile::PlaceStart(std::size_t number) const {
    const std::size_t start =
        format::IndexNumber(index_.data() + kIndexHead + (units_ + number) * format::kIndexNumber);
    if (start >= placesSection_.size()) Damaged("a place's record is beyond the places section");
    return start;
}

MapFile::Unit MapFile::UnitOf(std::uint64_t numberPlusOne) const {
    if (numberPlusOne == 0) return {};
    const auto number = static_cast<std::uint32_t>(numberPlusOne - 1);
    const std::size_t start =
        format::IndexNumber(index_.data() + kIndexHead + number * format::kIndexNumber);
    Unit unit;
    unit.number = number;
    // Most names and codes are shorter than 128 bytes: their sizes take a byte each.
    const std::size_t size = placesSection_.size();
    const char* at = placesSection_.data() + start;
    if (start < size) {
        const auto name = static_cast<std::uint8_t>(at[0]);
        if (name < 0x80 && start + 1 + name < size) {
            const auto code = static_cast<std::uint8_t>(at[1 + name]);
            if (code < 0x80 && code <= size - (start + 2 + name)) {
                unit.name = {at + 1, name};
                unit.code = {at + 2 + name, code};
                return unit;
            }
        }
    }
    return LongUnit(placesSection_, start, number);
}

bool MapFile::LineIs(std::size_t start, std::string_view line, View& place,
                     std::size_t& rest) const {
    if (start >= placesSection_.size()) Damaged("a slot of the index is beyond the places");
    Reader in(placesSection_.substr(start));
    const LineFields fields = ReadLineFields(in, units_);
    rest = start + in.Done();
    PutLineUnits(
        fields, [this](std::uint32_t unit) { return UnitOf(unit); }, place);
    const auto take = [&line](std::string_view piece) {
        if (!line.starts_with(piece)) return false;
        line.remove_prefix(piece.size());
        return true;
    };
    switch (fields.form) {
        case LineForm::Written:
            return line == fields.written;
        case LineForm::UnitCounty:
            return take(place.unit.name) && take(", ") && line == place.county.name;
        case LineForm::UnitMunicipalityCounty:
            return take(place.unit.name) && take(", ") && take(place.municipality.name) &&
                   take(", ") && line == place.county.name;
    }
    return false;
}

bool MapFile::Find(std::string_view line, View& place) const {
    if (places_ == 0) return false;
    std::size_t rest = 0;
    const std::int64_t found = format::FindSlot(
        slots_,
        [this](std::size_t slot) {
            return format::IndexNumber(index_.data() + kIndexHead +
                                       (units_ + places_ + slot) * format::kIndexNumber);
        },
        [&](std::size_t start, std::string_view line) { return LineIs(start, line, place, rest); },
        line);
    if (found < 0) return false;
    Reader in(placesSection_.substr(rest));
    ReadPlaceRest(
        in, units_, [this](std::uint32_t unit) { return UnitOf(unit); }, place);
    return true;
}

void MapFile::At(std::size_t number, View& place) const {
    if (number >= places_) Damaged("a place beyond the index was asked for");
    Reader in(placesSection_.substr(PlaceStart(number)));
    const auto unitOf = [this](std::uint32_t unit) { return UnitOf(unit); };
    PutLineUnits(ReadLineFields(in, units_), unitOf, place);
    ReadPlaceRest(in, units_, unitOf, place);
}

// ---- The whole map ------------------------------------------------------------------------------

PlaceMap Decode(MapFile file, Outlines outlines) {
    Reader in(file.placesSection_);
    std::vector<MapFile::Unit> units(in.Count("the unit table"));
    std::vector<std::size_t> unitStarts(units.size());
    for (std::uint32_t i = 0; i < units.size(); ++i) {
        unitStarts[i] = in.Done();
        units[i].name = in.Text("a unit's name");
        units[i].code = in.Text("a unit's code");
        units[i].number = i;
    }
    const auto count = static_cast<std::uint32_t>(units.size());
    const auto unitOf = [&units](std::uint32_t unit) {
        return unit == 0 ? MapFile::Unit{} : units[unit - 1];
    };
    std::vector<County> counties(in.Count("the county table"));
    for (County& county : counties) county.unit = Named(units[in.Number(count, "a county")]);
    std::vector<Place> places(in.Count("the place table"));
    std::vector<std::size_t> placeStarts(places.size());
    MapFile::View view;
    for (std::size_t i = 0; i < places.size(); ++i) {
        placeStarts[i] = in.Done();
        const LineFields fields = ReadLineFields(in, count);
        PutLineUnits(fields, unitOf, view);
        ReadPlaceRest(in, count, unitOf, view);
        Place& place = places[i];
        const auto pieces =
            LinePieces(fields, [&unitOf](std::uint32_t unit) { return unitOf(unit).name; });
        std::size_t size = 0;
        for (const std::string_view piece : pieces) size += piece.size();
        place.line.reserve(size);
        for (const std::string_view piece : pieces) place.line += piece;
        const auto named = [](const std::vector<MapFile::Unit>& list) {
            std::vector<UnitName> names;
            names.reserve(list.size());
            for (const MapFile::Unit& unit : list) names.push_back(Named(unit));
            return names;
        };
        place.unit = Named(view.unit);
        place.type = view.type;
        place.municipality = Named(view.municipality);
        place.county = Named(view.county);
        place.areaKm2 = view.AreaKm2();
        place.point = view.point;
        place.former = named(view.former);
        place.successors = named(view.successors);
        place.ended = view.ended;
        place.asOf = view.asOf;
        for (const MapFile::View::Earlier& earlier : view.earlier)
            place.earlier.push_back(
                {std::string(earlier.date), Named(earlier.name), Named(earlier.municipality)});
    }
    in.End("the place table");
    if (outlines == Outlines::Read) {
        Reader shapes(file.outlines_);
        ArcPoints table = ReadArcs(shapes);
        for (Place& place : places) place.outline = ReadArea(shapes, table);
        for (County& county : counties) county.outline = ReadArea(shapes, table);
        shapes.End("the outlines");
    }
    PlaceMap map(std::move(counties), std::move(places));

    // The index must be the one the places make, so that a reader of a few
    // places finds what this one does.
    const auto number = [&file](std::size_t at) {
        return format::IndexNumber(file.index_.data() + kIndexHead + at * format::kIndexNumber);
    };
    if (file.units_ != units.size() || file.places_ != placeStarts.size())
        Damaged("the index counts other units or places than the places section holds");
    for (std::size_t i = 0; i < unitStarts.size(); ++i)
        if (number(i) != unitStarts[i]) Damaged("the index puts a unit where there is none");
    for (std::size_t i = 0; i < placeStarts.size(); ++i)
        if (number(units.size() + i) != placeStarts[i])
            Damaged("the index puts a place where there is none");
    const std::vector<std::uint32_t>& slots = map.LineSlots();
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (number(units.size() + placeStarts.size() + i) !=
            format::StoredSlot(slots[i], placeStarts))
            Damaged("the index's slots are not those of the places' lines");
    return map;
}

PlaceMap DecodeMap(std::string_view bytes, Outlines outlines) {
    return Decode(MapFile::Decode(std::string(bytes)), outlines);
}

PlaceMap ReadMapFile(const std::string& path, Outlines outlines) {
    return Decode(MapFile::Read(path), outlines);
}

}  // namespace pindora::map
