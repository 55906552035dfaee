// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "map/MapFile.h"
#include "map/MapFormat.h"
#include "map/MapWriter.h"

namespace pindora::map {
namespace {

// Builds a small map in memory, encodes it and reads the bytes back in three ways: as a whole
// PlaceMap, as one without outlines, and as a PlaceIndex. The results are compared with the map
// they came from, and the index with the PlaceMap. A second group of tests puts files together
// byte by byte, each with one fault, and checks which failure is reported. The last ones go
// through real files on disk. These units and SmallMap are the common ground of the tests that
// need a filled map.
const UnitName kCounty{"Saare maakond", "0074"};
const UnitName kParish{"Saaremaa vald", "0714"};
const UnitName kFormer{"Salme vald", "0739"};

// Two villages side by side with one border (from (1000, 2000) up to
// (1000, 2100)), an island of the second one, and a place without outline.
// The county's outline is the two villages' outer border, which the file
// stores as theirs.
PlaceMap SmallMap(bool countyOutline = true) {
    Place west;
    west.line = "L\xe4\xe4ne k\xfcla, Saaremaa vald, Saare maakond";
    west.unit = {"L\xe4\xe4ne k\xfcla", "4321"};
    west.type = UnitType::Kula;
    west.municipality = kParish;
    west.county = kCounty;
    west.areaKm2 = 1.25;
    west.point = {950, 2050};
    // Starts on no junction: the ring's own first point comes back.
    west.outline.rings = {{{900, 2050}, {900, 2000}, {1000, 2000}, {1000, 2100}, {900, 2100}}};
    west.former = {kFormer};

    Place east;
    east.line = "Ida k\xfcla, Saaremaa vald, Saare maakond";
    east.unit = {"Ida k\xfcla", "1234"};
    east.municipality = kParish;
    east.county = kCounty;
    east.areaKm2 = 0.75;
    east.point = {1050, 2050};
    east.outline.rings = {{{1000, 2100}, {1000, 2000}, {1100, 2000}, {1100, 2100}},
                          {{1200, 2200}, {1300, 2200}, {1250, 2300}}};
    east.former = {kFormer};
    // Renamed since one snapshot, and in another municipality before another.
    east.earlier = {{"2018-09-01", {"Vana k\xfcla", "1234"}, {}},
                    {"2026-12-01", {}, {"Salme vald", "0714"}}};

    Place parish;
    parish.line = "Saaremaa vald, Saare maakond";
    parish.unit = kParish;
    parish.type = UnitType::Vald;
    parish.county = kCounty;
    parish.areaKm2 = 2;
    parish.point = {1000, 2050};

    Place former;
    former.line =
        "Salme vald (kuni 2017), n\xfc\xfc"
        "d Saaremaa vald, Saare maakond";
    former.unit = kFormer;
    former.type = UnitType::Vald;
    former.county = {"Saare maakond", "0073"};  // another code in 2017
    former.areaKm2 = 2;
    former.point = {-75'000'001, 89'999'999};
    former.successors = {kParish};
    former.ended = true;
    former.outline = west.outline;

    County county{kCounty, {}};
    if (countyOutline)
        county.outline.rings = {{{1100, 2000},
                                 {1000, 2000},
                                 {900, 2000},
                                 {900, 2050},
                                 {900, 2100},
                                 {1000, 2100},
                                 {1100, 2100}},
                                {{1250, 2300}, {1200, 2200}, {1300, 2200}}};
    // The line a snapshot had of a unit renamed since.
    Place renamed;
    renamed.line =
        "Vana k\xfcla, Saaremaa vald, Saare maakond (01.09.2018 seisuga), n\xfc\xfc"
        "d Ida k\xfcla, Saaremaa vald, Saare maakond";
    renamed.unit = {"Vana k\xfcla", "1234"};
    renamed.municipality = kParish;
    renamed.county = kCounty;
    renamed.point = east.point;
    renamed.successors = {east.unit};
    renamed.ended = true;
    renamed.asOf = "2018-09-01";
    renamed.outline = east.outline;

    std::vector<Place> places = {west, east, parish, former, renamed};
    return PlaceMap({county}, std::move(places));
}

TEST(MapFile, RoundTripKeepsEveryValue) {
    const PlaceMap map = SmallMap();
    const std::string bytes = EncodeMap(map);
    // Thirteen characters and the byte 0x1a make the 14 bytes of the mark.
    EXPECT_EQ(bytes.substr(0, 14), "PINDORA-KAART\x1a");
    const PlaceMap decoded = DecodeMap(bytes);
    // The whole is compared first; the loop after it then names the place that differs.
    EXPECT_TRUE(decoded == map);
    ASSERT_EQ(decoded.Places().size(), map.Places().size());
    for (std::size_t i = 0; i < map.Places().size(); ++i) {
        SCOPED_TRACE(map.Places()[i].line);
        EXPECT_EQ(decoded.Places()[i], map.Places()[i]);
        // Find must point into the decoded map's own list, at the very element, not merely at an
        // equal place.
        EXPECT_EQ(decoded.Find(map.Places()[i].line), &decoded.Places()[i]);
    }
    EXPECT_EQ(decoded.Counties(), map.Counties());
    // Only a complete line is found. The name of a unit alone is not enough, though a line begins
    // with it.
    EXPECT_EQ(decoded.Find("Saaremaa vald"), nullptr);
    // Encoding what was decoded gives the same bytes, so the format has one way to write a given
    // map.
    EXPECT_EQ(EncodeMap(decoded), bytes);
}

// Without outlines the places keep every other value, and the counties their units.
TEST(MapFile, PlacesWithoutOutlines) {
    const PlaceMap map = SmallMap();
    const PlaceMap decoded = DecodeMap(EncodeMap(map), Outlines::Skip);
    ASSERT_EQ(decoded.Places().size(), map.Places().size());
    for (std::size_t i = 0; i < map.Places().size(); ++i) {
        Place expected = map.Places()[i];
        expected.outline = {};
        EXPECT_EQ(decoded.Places()[i], expected);
    }
    ASSERT_EQ(decoded.Counties().size(), 1u);
    EXPECT_EQ(decoded.Counties()[0].unit, kCounty);
    EXPECT_TRUE(decoded.Counties()[0].outline.rings.empty());
}

// The county's outline runs along its villages' borders, the other way round
// and from another point: the file names their arcs instead of the points.
TEST(MapFile, SharedBordersAreStoredOnce) {
    const std::size_t with = EncodeMap(SmallMap(true)).size();
    const std::size_t without = EncodeMap(SmallMap(false)).size();
    // Written out, ten points of two numbers each would take at least 20 bytes. The difference is
    // unsigned, so a file that got smaller with the outline would wrap to a huge number and fail
    // here too.
    EXPECT_LT(with - without, 14u) << "the county's 10 points were written again";
}

TEST(MapFile, AnEmptyMap) {
    const std::string bytes = EncodeMap(PlaceMap());
    EXPECT_TRUE(DecodeMap(bytes) == PlaceMap());
}

TEST(MapFile, WhatTheFormatCannotHoldIsRefused) {
    std::vector<Place> places(1);
    // 181 degrees in millionths, one degree past the edge of the globe.
    places[0].point = {181'000'000, 0};
    EXPECT_THROW(EncodeMap(PlaceMap({}, std::move(places))), Exception);
    std::vector<Place> negative(1);
    negative[0].areaKm2 = -1;
    EXPECT_THROW(EncodeMap(PlaceMap({}, std::move(negative))), Exception);
}

// Bytes as written, zeros included.
std::string operator""_b(const char* bytes, std::size_t size) { return std::string(bytes, size); }

std::string Varint(std::uint64_t v) {
    std::string out;
    format::AppendVarint(out, v);
    return out;
}
std::string Numbers(std::initializer_list<std::uint32_t> numbers) {
    std::string out;
    for (const std::uint32_t n : numbers) format::AppendIndexNumber(out, n);
    return out;
}
// The index of no units and no places: one free slot.
const std::string kNoIndex = Numbers({0, 0, 1, 0});
std::string File(const std::string& places, const std::string& outlines,
                 const std::string& index = kNoIndex) {
    return std::string(kMapMagic) + "\x03" + Varint(places.size()) + Varint(index.size()) +
           Varint(outlines.size()) + places + index + outlines;
}

// A places section with one unit and one place of it, written out as "X".
const std::string kOneUnit =
    "\x01\x01U\x01"
    "1";
const std::string kOnePlace = "\x00\x01X\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"_b;
const std::string kNoCounties("\x00", 1);
// The index of one unit and one place, written out as "X", that begin at the
// bytes 1 and 7 of the places section.
std::string OneIndex(std::uint32_t unitStart = 1, std::uint32_t placeStart = 7) {
    std::string slots;
    for (const std::uint32_t slot : format::MakeSlots(1, [](std::size_t) { return "X"; }))
        slots += Numbers({slot == 0 ? 0 : (slot & ~format::kSlotPlace) | (placeStart + 1)});
    return Numbers({1, 1, 4, unitStart, placeStart}) + slots;
}
// An outlines section: grid at 0, 0 with steps of 1, one arc from (0, 0) to
// (5, 0) to (5, 5), the place's outline one ring of it.
const std::string kGrid("\x00\x00\x01\x01", 4);
const std::string kArc = "\x01\x03\x00\x00\x0a\x00\x00\x0a"_b;
// One arc from (0, 0) to (5, 0) and back, a ring of its own.
const std::string kClosedArc = "\x01\x03\x00\x00\x0a\x00\x09\x00"_b;

struct DamagedCase {
    const char* label;
    std::string bytes;
    // Matched anywhere in the message, so the wording around it may change without breaking the
    // row.
    std::string what;  // a part of the failure's text
};

TEST(MapFile, DamagedFilesAreRefusedWithTheirFault) {
    const std::string places = kOneUnit + kNoCounties + "\x01" + kOnePlace;
    const std::string closedRing = kGrid + kArc + "\x01\x02\x00\x03\x00"_b;
    // The valid file the rows damage.
    const std::string noArcs = "\x00\x00\x01\x01\x00\x00"_b;
    ASSERT_EQ(DecodeMap(File(places, noArcs, OneIndex())).Places()[0].line, "X");
    const DamagedCase cases[] = {
        {"nothing", "", "does not begin as a map file"},
        {"another file", "PINDORA-KAARD\x1a\x01", "does not begin as a map file"},
        {"a later version", std::string(kMapMagic) + "\x04", "version 4,"},
        {"an earlier version", std::string(kMapMagic) + "\x02", "version 2,"},
        {"no sections", std::string(kMapMagic) + "\x03", "the places section is cut short"},
        {"places section longer than the file", std::string(kMapMagic) + "\x03\x05\x00\x00\x01"_b,
         "the places section counts more than the bytes left"},
        {"no outlines section", std::string(kMapMagic) + "\x03\x00\x00"_b,
         "the outlines section is cut short"},
        {"an index section too short for its counts", File("", "", kNoIndex.substr(0, 11)),
         "the index section is cut short"},
        {"an index shorter than its tables", File("", "", Numbers({0, 1, 1, 0})),
         "the index section's size is not that of its tables"},
        {"an index of too few slots", File("", "", Numbers({0, 1, 2, 0, 0, 0})),
         "the index has 2 slots for 1 places"},
        {"unit table larger than the section", File("\xff\xff\xff\xff\x0f", ""),
         "the unit table counts more than the bytes left"},
        {"a number of eleven bytes", File(std::string(10, '\xff') + "\x01", ""),
         "the unit table is too large"},
        {"a name longer than the section", File("\x01\x09U", ""),
         "a unit's name counts more than the bytes left"},
        {"a unit beyond the table", File(kOneUnit + "\x01\x01", ""),
         "a county is beyond its table"},
        {"an unknown line form", File(kOneUnit + kNoCounties + "\x01\x03", ""), "unknown form 3"},
        {"an unknown type", File(kOneUnit + kNoCounties + "\x01\x00\x01X\x00\x07"_b, ""),
         "unknown type 7"},
        {"a line made with a county it lacks",
         File(kOneUnit + kNoCounties + "\x01\x01\x00\x00\x00\x00"_b, ""),
         "a line made with its county has none"},
        {"a point off the globe",
         File(kOneUnit + kNoCounties + "\x01" + kOnePlace.substr(0, 8) +
                  "\x80\xc2\xd7\xab\x01\x00"_b,
              ""),
         "a place's point is not on the globe"},
        {"an end mark of 2",
         File(kOneUnit + kNoCounties + "\x01" + kOnePlace.substr(0, 12) + "\x02", ""),
         "neither 0 nor 1"},
        {"bytes left in the places section", File(places + "\x00"_b, ""),
         "the place table is followed by bytes"},
        {"bytes after the outlines", File(places, "") + "\x00"_b,
         "the outlines section is followed by bytes"},
        {"the index of no place", File(places, noArcs),
         "the index counts other units or places than the places section holds"},
        {"an index that puts the unit elsewhere", File(places, noArcs, OneIndex(2)),
         "the index puts a unit where there is none"},
        {"an index that puts the place elsewhere", File(places, noArcs, OneIndex(1, 5)),
         "the index puts a place where there is none"},
        {"an index whose line is in another slot",
         File(places, noArcs,
              OneIndex().substr(0, 20) +
                  Numbers({0, 0, 0, 0}).replace((format::LineHash("X") + 1) % 4 * 4, 1, "\x08")),
         "the index's slots are not those of the places' lines"},
        {"a grid step of 0", File(places, "\x00\x00\x00\x01"_b, OneIndex()),
         "the grid is not on the globe"},
        {"an arc of one point", File(places, kGrid + "\x01\x01\x00\x00"_b),
         "an arc has fewer than two points"},
        {"an arc off the globe",
         File(places, kGrid + "\x01\x02\x00\x00"_b + Varint(400'000'000) + "\x00"_b),
         "an arc's point is not on the globe"},
        {"a ring's arc beyond the table", File(places, kGrid + kArc + "\x01\x01\x02"),
         "a ring's arc is beyond the arc table"},
        {"a ring that does not close", File(places, kGrid + kArc + "\x01\x01\x00\x00"_b),
         "a ring does not close"},
        {"arcs that do not join", File(places, kGrid + kArc + "\x01\x02\x00\x02\x00"_b),
         "a ring's arcs do not join"},
        {"a turn beyond the ring", File(places, closedRing.substr(0, 16) + "\x04"),
         "a ring's first point is beyond the ring"},
        {"one arc named too often",
         File(places, kGrid + kClosedArc + "\x01\x7f"_b + '\x00' + std::string(126, '\x02')),
         "the outlines name the arcs more often than a map can"},
        {"an outline missing",
         File(kOneUnit + kNoCounties + "\x02" + kOnePlace + kOnePlace, closedRing),
         "an outline's rings is cut short"},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            DecodeMap(c.bytes);
            ADD_FAILURE() << "decoded";
        } catch (const EMapFile& failure) {
            EXPECT_EQ(failure.GetProblem(), EMapFile::Problem::Damaged);
            EXPECT_NE(std::string(failure.what()).find(c.what), std::string::npos)
                << failure.what();
        }
    }
}

// Every part of a real file cut off is missed, also by the readers that skip the outlines.
TEST(MapFile, EveryShortenedFileIsRefused) {
    const std::string bytes = EncodeMap(SmallMap());
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_THROW(DecodeMap(std::string_view(bytes).substr(0, size)), EMapFile);
        EXPECT_THROW(DecodeMap(std::string_view(bytes).substr(0, size), Outlines::Skip), EMapFile);
        EXPECT_THROW(MapFile::Decode(bytes.substr(0, size)), EMapFile);
    }
}

std::string Text(MapFile::Unit unit) {
    return std::string(unit.name) + "/" + std::string(unit.code);
}
std::string Text(const UnitName& unit) { return unit.name + "/" + unit.code; }

// The file's index tells of each line what the PlaceMap of the same bytes tells.
TEST(MapFile, TheIndexFindsWhatThePlaceMapHolds) {
    PlaceMap map = SmallMap();
    std::vector<Place> places = map.Places();
    places.push_back(places[0]);  // the same line once more, with another point
    places.back().point = {1, 1};
    // A line shorter than the bytes the index hashes: the hash once copied
    // from the missing pieces after it.
    places.push_back(places[2]);
    places.back().line = "x";
    map = PlaceMap(map.Counties(), std::move(places));
    const MapFile index = MapFile::Decode(EncodeMap(map));
    EXPECT_EQ(index.Size(), 7u);
    MapFile::View found;  // filled again for each line
    for (const Place& place : map.Places()) {
        SCOPED_TRACE(place.line);
        ASSERT_TRUE(index.Find(place.line, found));
        const MapFile::View* view = &found;
        const Place& first = *map.Find(place.line);
        EXPECT_EQ(Text(view->unit), Text(first.unit));
        EXPECT_EQ(view->type, first.type);
        EXPECT_EQ(Text(view->municipality), Text(first.municipality));
        EXPECT_EQ(Text(view->county), Text(first.county));
        EXPECT_EQ(view->AreaKm2(), first.areaKm2);
        EXPECT_EQ(view->point, first.point);
        ASSERT_EQ(view->former.size(), first.former.size());
        for (std::size_t i = 0; i < first.former.size(); ++i)
            EXPECT_EQ(Text(view->former[i]), Text(first.former[i]));
        ASSERT_EQ(view->successors.size(), first.successors.size());
        for (std::size_t i = 0; i < first.successors.size(); ++i)
            EXPECT_EQ(Text(view->successors[i]), Text(first.successors[i]));
        EXPECT_EQ(view->ended, first.ended);
        EXPECT_EQ(view->asOf, first.asOf);
        ASSERT_EQ(view->earlier.size(), first.earlier.size());
        for (std::size_t i = 0; i < first.earlier.size(); ++i) {
            EXPECT_EQ(view->earlier[i].date, first.earlier[i].date);
            EXPECT_EQ(Text(view->earlier[i].name), Text(first.earlier[i].name));
            EXPECT_EQ(Text(view->earlier[i].municipality), Text(first.earlier[i].municipality));
        }
    }
    for (const std::string_view line :
         {"Saaremaa vald", "Saaremaa vald, Saare maakond, ", "", "Ida k\xfcla, Saaremaa vald"})
        EXPECT_FALSE(index.Find(line, found)) << line;
    EXPECT_FALSE(MapFile().Find("Saaremaa vald, Saare maakond", found));
}

// A reader of a few places checks those it reads: a place damaged in its
// line's fields is refused when a lookup compares its line, one damaged
// further on when it is found; the whole map is refused.
TEST(MapFile, TheIndexReadsAPlaceWhenItIsAskedFor) {
    const std::string noArcs = "\x00\x00\x01\x01\x00\x00"_b;
    std::string typeDamaged = kOnePlace, endDamaged = kOnePlace;
    typeDamaged[4] = '\x07';
    endDamaged[12] = '\x02';
    const struct {
        const char* label;
        std::string place;
        std::string what;
    } cases[] = {
        {"the type", typeDamaged, "unknown type 7"},
        {"the end mark", endDamaged, "neither 0 nor 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string bytes =
            File(kOneUnit + kNoCounties + "\x01" + c.place, noArcs, OneIndex());
        EXPECT_THROW(DecodeMap(bytes), EMapFile);
        const MapFile index = MapFile::Decode(bytes);
        MapFile::View found;
        try {
            index.Find("X", found);
            ADD_FAILURE() << "found";
        } catch (const EMapFile& failure) {
            EXPECT_EQ(failure.GetProblem(), EMapFile::Problem::Damaged);
            EXPECT_NE(std::string(failure.what()).find(c.what), std::string::npos)
                << failure.what();
        }
    }
}

// A reader of the places does not read the outlines: damage there is its
// reader's alone.
TEST(MapFile, ThePlacesAreReadWithoutTheOutlines) {
    test::ScratchDir dir;
    std::string bytes = EncodeMap(SmallMap());
    bytes.back() = '\x80';  // the last ring's turn, a number that does not end
    test::ScratchDir::Write(dir / "map", bytes);
    EXPECT_THROW(ReadMapFile(dir / "map"), EMapFile);
    EXPECT_EQ(ReadMapFile(dir / "map", Outlines::Skip).Places().size(), 5u);
    EXPECT_EQ(MapFile::Read(dir / "map").Size(), 5u);
}

TEST(MapFile, ReadingTellsAMissingFileFromAnUnreadableAndADamagedOne) {
    test::ScratchDir dir;
    const std::string good = dir / "good", damaged = dir / "damaged", folder = dir / "folder";
    test::ScratchDir::Write(good, EncodeMap(SmallMap()));
    test::ScratchDir::Write(damaged, EncodeMap(SmallMap()).substr(0, 40));
    std::filesystem::create_directory(test::FsPath(folder));
    EXPECT_TRUE(ReadMapFile(good) == SmallMap());
    EXPECT_EQ(ReadMapFile(good, Outlines::Skip).Places().size(), 5u);

    const struct {
        std::string path;
        EMapFile::Problem problem;
        std::string_view text;
    } cases[] = {
        {dir / "none", EMapFile::Problem::Missing, "Kaardifaili ei ole."},
        {folder, EMapFile::Problem::Unreadable, "Kaardifaili ei saa lugeda."},
        {damaged, EMapFile::Problem::Damaged, "Kaardifail on vigane."},
    };
    const std::function<void(const std::string&)> readers[] = {
        [](const std::string& path) { ReadMapFile(path); },
        [](const std::string& path) { ReadMapFile(path, Outlines::Skip); },
        [](const std::string& path) { MapFile::Read(path); },
    };
    for (const auto& c : cases) {
        for (const auto& read : readers) {
            SCOPED_TRACE(c.path);
            try {
                read(c.path);
                ADD_FAILURE() << "read";
            } catch (const EMapFile& failure) {
                EXPECT_EQ(failure.GetProblem(), c.problem);
                EXPECT_EQ(ProblemText(failure.GetProblem()), c.text);
            }
        }
    }
}

}  // namespace
}  // namespace pindora::map
