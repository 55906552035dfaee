// SPDX-License-Identifier: MIT
#include "map/MapBytes.h"

#include <algorithm>
#include <system_error>

#include "os/Files.h"

namespace pindora::map::bytes {
namespace {

// Turns the bytes of a map file into checked tables of units, counties and places. ReadFileBytes
// loads the file, or just its front part when outlines are skipped, Split cuts those bytes into
// sections, and ReadRecords parses the places section, whose records LinePieces then reads.
// Sections and Records hold views into the loaded bytes, so that string must outlive them. Bytes
// that break the format end in Damaged, which throws EMapFile.
constexpr std::uint8_t kLastType = static_cast<std::uint8_t>(UnitType::Maakond);

// Where the places section ends in a file's first bytes, from its magic,
// version and the places' size; nothing when the bytes do not tell.
std::optional<std::uint64_t> PlacesEnd(std::string_view head) {
    // Only a hint for how much to read: the version is read past but not judged, since Split
    // checks it on the same bytes later.
    if (!head.starts_with(kMapMagic)) return std::nullopt;
    try {
        Reader in(head.substr(kMapMagic.size()));
        in.Varint("the version");
        const std::uint64_t size = in.Varint("the places section");
        // Done() counts from behind the magic, so the magic's length is added back. Capping the
        // size keeps a huge number in the file from overflowing the sum.
        return kMapMagic.size() + in.Done() + std::min<std::uint64_t>(size, kMaxMapFileSize);
    } catch (const EMapFile&) {
        return std::nullopt;
    }
}

GeoPoint ReadPoint(Reader& in) {
    const std::int64_t lon = in.Signed("a place's point"), lat = in.Signed("a place's point");
    // Checked while still 64 bits wide; both limits fit in 32 bits, so the casts below lose
    // nothing.
    if (lon < -kMaxLon || lon > kMaxLon || lat < -kMaxLat || lat > kMaxLat)
        Damaged("a place's point is not on the globe");
    return {static_cast<std::int32_t>(lon), static_cast<std::int32_t>(lat)};
}

}  // namespace

void Damaged(const std::string& what) {
    throw EMapFile(EMapFile::Problem::Damaged, "damaged map file: " + what);
}

// `bytes` may be only the front of the file, so the outlines are measured against `fileSize`
// instead. The places section must be there whole, or Text throws.
Sections Split(std::string_view bytes, std::uint64_t fileSize) {
    if (!bytes.starts_with(kMapMagic)) Damaged("it does not begin as a map file does");
    Reader in(bytes.substr(kMapMagic.size()));
    if (const std::uint64_t version = in.Varint("the version"); version != kMapVersion)
        Damaged("version " + std::to_string(version) + ", where this program reads version " +
                std::to_string(kMapVersion));
    Sections sections;
    sections.places = in.Text("the places section");
    const std::uint64_t outlines = in.Varint("the outlines section");
    const std::uint64_t start = kMapMagic.size() + in.Done();  // within the file's length
    // Compared by subtraction because `start + outlines` could wrap around for a huge number;
    // after this check the sum below cannot.
    if (outlines > fileSize - start)
        Damaged("the outlines section counts more than the bytes left");
    if (start + outlines < fileSize)
        Damaged("the outlines section is followed by bytes that belong to nothing");
    // With only the front loaded, outlines stays empty even though its size was checked.
    if (bytes.size() == fileSize) sections.outlines = bytes.substr(start);
    return sections;
}

std::string ReadFileBytes(const std::string& path, Outlines outlines, std::uint64_t& fileSize) {
    os::File file;
    os::FileInfo info;
    // Builds the exception without throwing it, so each failing call throws at its own place. Only
    // a file that does not exist counts as Missing.
    const auto unreadable = [](std::error_code error) {
        return EMapFile(error == std::errc::no_such_file_or_directory
                            ? EMapFile::Problem::Missing
                            : EMapFile::Problem::Unreadable,
                        EInOutError::TextFor(EInOutError::CodeFor(error)));
    };
    if (const std::error_code error =
            os::OpenRegular(path, os::Access::Read, os::IfMissing::Fail, file, info))
        throw unreadable(error);
    // Refused before anything is reserved, so the file's size cannot ask for more memory than the
    // limit.
    if (info.size > kMaxMapFileSize)
        Damaged("it is larger than " + std::to_string(kMaxMapFileSize) + " bytes");
    fileSize = info.size;
    // Without the outlines: the bytes up to the places section's end and the
    // outlines' size after it (at most 10 bytes).
    constexpr std::size_t kHead = 64;  // more than the magic and two numbers take
    std::string bytes;
    std::size_t want = static_cast<std::size_t>(info.size);
    // A file of 40 bytes is read whole here and, being shorter than kHead, skips the second read.
    if (outlines == Outlines::Skip) want = std::min<std::size_t>(want, kHead);
    bytes.reserve(want);
    if (const std::error_code error = os::ReadUpTo(file, want, bytes)) throw unreadable(error);
    if (outlines == Outlines::Skip && bytes.size() == kHead) {
        const std::optional<std::uint64_t> end = PlacesEnd(bytes);
        // If the places end at byte 5000 of a 2,000,000-byte file, total is 5010. When the end is
        // unknown, total is the whole file, and Split reports what is wrong with it.
        const auto total = static_cast<std::size_t>(
            std::min<std::uint64_t>(info.size, end ? *end + 10 : info.size));
        bytes.reserve(total);
        if (const std::error_code error = os::ReadUpTo(file, total - bytes.size(), bytes))
            throw unreadable(error);
    }
    if (bytes.size() < std::min<std::uint64_t>(want, info.size))
        Damaged("the file is shorter than it said when it was opened");
    return bytes;
}

// Returns views and joins nothing; the caller concatenates them. It relies on ReadRecords having
// refused unknown forms and missing counties or municipalities, as a stored 0 would make the `- 1`
// below wrap around.
std::array<std::string_view, 5> Records::LinePieces(const PlaceRecord& place) const {
    const std::string_view unit = units[place.unit].name;
    switch (static_cast<LineForm>(place.form)) {
        case LineForm::Written:
            return {place.written};
        case LineForm::UnitCounty:
            return {unit, ", ", units[place.county - 1].name};
        case LineForm::UnitMunicipalityCounty:
            return {unit, ", ", units[place.municipality - 1].name, ", ",
                    units[place.county - 1].name};
    }
    return {};
}

Records ReadRecords(std::string_view placesSection) {
    Reader in(placesSection);
    Records records;
    records.units.resize(in.Count("the unit table"));
    for (UnitRecord& unit : records.units) {
        unit.name = in.Text("a unit's name");
        unit.code = in.Text("a unit's code");
    }
    const std::size_t units = records.units.size();
    records.counties.resize(in.Count("the county table"));
    for (std::uint32_t& county : records.counties) county = in.Number(units, "a county");
    const auto list = [&](std::uint32_t& first, std::uint32_t& count, const char* what,
                          const char* each) {
        count = static_cast<std::uint32_t>(in.Count(what));
        first = static_cast<std::uint32_t>(records.lists.size());
        for (std::uint32_t i = 0; i < count; ++i) records.lists.push_back(in.Number(units, each));
    };
    records.places.resize(in.Count("the place table"));
    for (PlaceRecord& place : records.places) {
        place.form = in.Byte("a line's form");
        if (place.form > static_cast<std::uint8_t>(LineForm::UnitMunicipalityCounty))
            Damaged("a line has the unknown form " + std::to_string(place.form));
        if (place.form == static_cast<std::uint8_t>(LineForm::Written))
            place.written = in.Text("a line");
        place.unit = in.Number(units, "a place's unit");
        const std::uint8_t type = in.Byte("a place's type");
        if (type > kLastType) Damaged("a place has the unknown type " + std::to_string(type));
        place.type = static_cast<UnitType>(type);
        place.municipality = in.Number(units + 1, "a place's municipality");
        place.county = in.Number(units + 1, "a place's county");
        if (place.form == static_cast<std::uint8_t>(LineForm::UnitCounty) && place.county == 0)
            Damaged("a line made with its county has none");
        if (place.form == static_cast<std::uint8_t>(LineForm::UnitMunicipalityCounty) &&
            (place.county == 0 || place.municipality == 0))
            Damaged("a line made with its municipality and county lacks one");
        place.areaM2 = in.Varint("a place's area");
        if (place.areaM2 > kMaxAreaM2) Damaged("a place's area is larger than the globe's");
        place.point = ReadPoint(in);
        list(place.former, place.formerCount, "a place's former municipalities",
             "a former municipality");
        list(place.successors, place.successorCount, "a place's successors", "a successor");
        const std::uint8_t ended = in.Byte("a place's end mark");
        if (ended > 1) Damaged("a place's end mark is neither 0 nor 1");
        place.ended = ended == 1;
        place.asOf = in.Text("a place's date");
        place.earlierCount = static_cast<std::uint32_t>(in.Count("a place's earlier names"));
        place.earlier = static_cast<std::uint32_t>(records.earlier.size());
        for (std::uint32_t i = 0; i < place.earlierCount; ++i) {
            EarlierRecord& earlier = records.earlier.emplace_back();
            earlier.date = in.Text("an earlier name's date");
            earlier.name = in.Number(units + 1, "an earlier name");
            earlier.municipality = in.Number(units + 1, "an earlier municipality");
        }
    }
    in.End("the place table");
    return records;
}

}  // namespace pindora::map::bytes
