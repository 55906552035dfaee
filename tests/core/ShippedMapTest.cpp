// SPDX-License-Identifier: MIT
// The shipped map against the source it is made from, read here on its own:
// every catalogue line has its place, the place's point lies inside the
// unit's own area in the source TopoJSON, and each municipality that ended in
// the 2017 reform has its line with where it went.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Converts/Cp1257.h"
#include "map/MapFile.h"

namespace pindora::map {
namespace {

using nlohmann::json;

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of a catalogue file, without their line ends and the byte 26.
std::vector<std::string> CatalogueLines(const std::string& name) {
    const std::string bytes = Slurp(std::string(PINDORA_SHIPPED_CATALOGUE) + name);
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < bytes.size() && bytes[at] != '\x1a';) {
        const std::size_t end = bytes.find("\r\n", at);
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// A CSV list of the source (no field of them is quoted) as rows by column name.
using Row = std::map<std::string, std::string>;
std::vector<Row> Csv(const std::string& name) {
    std::istringstream text(Slurp(std::string(PINDORA_CATALOGUE_SOURCE) + name));
    const auto split = [](const std::string& line) {
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
        return fields;
    };
    std::string line;
    std::getline(text, line);
    const std::vector<std::string> header = split(line);
    std::vector<Row> rows;
    while (std::getline(text, line)) {
        if (line.empty()) continue;
        const std::vector<std::string> fields = split(line);
        Row& row = rows.emplace_back();
        for (std::size_t i = 0; i < header.size() && i < fields.size(); ++i)
            row[header[i]] = fields[i];
    }
    return rows;
}

struct Degrees {
    double lon, lat;
};
using Rings = std::vector<std::vector<Degrees>>;

template <typename Point>
bool OddlyHeld(const std::vector<std::vector<Point>>& rings, double x, double y,
               double (*lon)(const Point&), double (*lat)(const Point&)) {
    bool inside = false;
    for (const auto& ring : rings)
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const double xi = lon(ring[i]), yi = lat(ring[i]), xj = lon(ring[j]), yj = lat(ring[j]);
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
        }
    return inside;
}

bool Inside(const Rings& rings, GeoPoint p) {
    return OddlyHeld<Degrees>(
        rings, p.lon / 1e6, p.lat / 1e6, [](const Degrees& d) { return d.lon; },
        [](const Degrees& d) { return d.lat; });
}

bool Inside(const Area& area, GeoPoint p) {
    return OddlyHeld<GeoPoint>(
        area.rings, p.lon, p.lat, [](const GeoPoint& g) { return double(g.lon); },
        [](const GeoPoint& g) { return double(g.lat); });
}

// The areas of a TopoJSON file by the property `key`, in degrees.
std::map<std::string, Rings> Areas(const std::string& name, const std::string& key) {
    const json topology = json::parse(Slurp(std::string(PINDORA_CATALOGUE_SOURCE) + name));
    const json& transform = topology["transform"];
    std::vector<std::vector<Degrees>> arcs;
    for (const json& arc : topology["arcs"]) {
        auto& points = arcs.emplace_back();
        double x = 0, y = 0;
        for (const json& step : arc) {
            x += step[0].get<double>();
            y += step[1].get<double>();
            points.push_back(
                {x * transform["scale"][0].get<double>() + transform["translate"][0].get<double>(),
                 y * transform["scale"][1].get<double>() +
                     transform["translate"][1].get<double>()});
        }
    }
    const auto ring = [&arcs](const json& refs) {
        std::vector<Degrees> points;
        for (const json& ref : refs) {
            const int n = ref.get<int>();
            auto arc = arcs[n < 0 ? ~n : n];
            if (n < 0) std::reverse(arc.begin(), arc.end());
            points.insert(points.end(), arc.begin(), arc.end());
        }
        return points;  // the joints twice: no matter to the even-odd test
    };
    std::map<std::string, Rings> areas;
    for (const json& geometry : topology["objects"].begin()->at("geometries")) {
        Rings& rings = areas[geometry["properties"][key].get<std::string>()];
        if (geometry["type"] == "Polygon") {
            for (const json& r : geometry["arcs"]) rings.push_back(ring(r));
        } else {
            for (const json& polygon : geometry["arcs"])
                for (const json& r : polygon) rings.push_back(ring(r));
        }
    }
    return areas;
}

class ShippedMap : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        map_ = new PlaceMap(ReadMapFile(std::string(PINDORA_SHIPPED_CATALOGUE) + "Kaart.dat"));
        towns_ = new std::vector<std::string>(CatalogueLines("Linnad.dat"));
        rural_ = new std::vector<std::string>(CatalogueLines("Maa.dat"));
    }
    static void TearDownTestSuite() {
        delete map_;
        delete towns_;
        delete rural_;
    }
    static std::vector<std::string> AllLines() {
        std::vector<std::string> all = *towns_;
        all.insert(all.end(), rural_->begin(), rural_->end());
        return all;
    }

    static const PlaceMap* map_;
    static const std::vector<std::string>* towns_;
    static const std::vector<std::string>* rural_;
};
const PlaceMap* ShippedMap::map_ = nullptr;
const std::vector<std::string>* ShippedMap::towns_ = nullptr;
const std::vector<std::string>* ShippedMap::rural_ = nullptr;

TEST_F(ShippedMap, EveryLinesPointLiesInsideItsUnitsOwnArea) {
    const auto settlements = Areas("asustusyksus.topo.json", "AKOOD");
    // The municipalities' own areas, where the source has them (renewed data
    // give their points in the list instead).
    const bool municipalityAreas =
        std::filesystem::exists(std::string(PINDORA_CATALOGUE_SOURCE) + "omavalitsus.topo.json");
    const auto municipalities = municipalityAreas ? Areas("omavalitsus.topo.json", "OKOOD")
                                                  : std::map<std::string, Rings>{};
    std::map<std::string, const County*> counties;
    for (const County& county : map_->Counties()) counties[county.unit.code] = &county;
    EXPECT_EQ(counties.size(), 15u);

    // The 2017 municipality of each settlement, by code, and by name and
    // county for the codes given in the reform.
    std::map<std::string, std::string> before;
    std::map<std::pair<std::string, std::string>, std::string> beforeByName;
    for (const Row& row : Csv("asustusyksus-2017-10-15.csv")) {
        before[row.at("AKOOD")] = row.at("ONIMI");
        beforeByName[{row.at("ANIMI"), row.at("MNIMI")}] = row.at("ONIMI");
    }
    std::map<std::string, std::pair<std::string, std::string>> nameOf;  // code -> name, county
    for (const Row& row : Csv("asustusyksus.csv"))
        nameOf[row.at("AKOOD")] = {row.at("ANIMI"), row.at("MNIMI")};

    const std::vector<std::string> lines = AllLines();
    EXPECT_EQ(map_->Places().size(), lines.size());
    for (const std::string& line : lines) {
        SCOPED_TRACE(Cp1257::ToUtf8(line));
        const Place* place = map_->Find(line);
        ASSERT_NE(place, nullptr);
        const bool reform = place->ended && place->asOf.empty();
        EXPECT_TRUE(line.starts_with(place->unit.name + (reform ? " (kuni 2017)" : ",")));
        // An ended municipality's line names its successors' counties; its own
        // is that of 2017 (EachEndedMunicipalityHasALineWithItsSuccessors).
        if (!place->ended) {
            EXPECT_TRUE(line.ends_with(", " + place->county.name));
        }
        EXPECT_TRUE(Inside(place->outline, place->point));
        if (place->ended && !reform) {
            // A unit as an earlier snapshot had it leads to units of today.
            EXPECT_FALSE(place->successors.empty() && !place->outline.rings.empty());
        } else if (place->ended) {
            // Inside one of its former settlements, as they lie today.
            std::string formerOf;
            for (const auto& [code, area] : settlements) {
                if (!Inside(area, place->point)) continue;
                const auto byCode = before.find(code);
                formerOf = byCode != before.end() ? byCode->second : beforeByName[nameOf[code]];
            }
            EXPECT_EQ(formerOf, Cp1257::ToUtf8(place->unit.name));
        } else {
            const bool municipality = place->municipality.name.empty();
            if (municipality && !municipalityAreas) continue;
            const auto& areas = municipality ? municipalities : settlements;
            const auto area = areas.find(place->unit.code);
            ASSERT_NE(area, areas.end());
            EXPECT_TRUE(Inside(area->second, place->point));
            if (!municipality) {
                ASSERT_TRUE(counties.count(place->county.code));
                EXPECT_TRUE(Inside(counties[place->county.code]->outline, place->point));
            }
        }
    }
}

TEST_F(ShippedMap, EachEndedMunicipalityHasALineWithItsSuccessors) {
    std::map<std::string, std::string> today;  // name -> code
    for (const Row& row : Csv("omavalitsus.csv")) today[row.at("ONIMI")] = row.at("OKOOD");
    int ended = 0;
    for (const Row& row : Csv("omavalitsus-2017-10-15.csv")) {
        const std::string name = row.at("ONIMI");
        SCOPED_TRACE(name);
        const std::string start = Cp1257::FromUtf8(name +
                                                   " (kuni 2017), n\xc3\xbc\xc3\xbc"
                                                   "d ")
                                      .bytes;
        const std::vector<std::string>& file = name.ends_with(" linn") ? *towns_ : *rural_;
        const auto line = std::find_if(file.begin(), file.end(), [&start](const std::string& l) {
            return l.starts_with(start);
        });
        if (today.count(name)) {
            EXPECT_EQ(line, file.end()) << "the name lives on";
            continue;
        }
        ++ended;
        ASSERT_NE(line, file.end());
        const Place* place = map_->Find(*line);
        ASSERT_NE(place, nullptr);
        EXPECT_TRUE(place->ended);
        EXPECT_EQ(place->unit.code, row.at("OKOOD"));
        EXPECT_EQ(place->county,
                  UnitName({Cp1257::FromUtf8(row.at("MNIMI")).bytes, row.at("MKOOD")}));
        ASSERT_FALSE(place->successors.empty());
        for (const UnitName& successor : place->successors) {
            EXPECT_EQ(today[Cp1257::ToUtf8(successor.name)], successor.code);
            EXPECT_NE(line->find(successor.name + ", "), std::string::npos);
        }
    }
    EXPECT_EQ(ended, 149);  // of 213: 64 names live on
}

std::vector<std::string> Names(const std::vector<UnitName>& units) {
    std::vector<std::string> names;
    for (const UnitName& unit : units) names.push_back(Cp1257::ToUtf8(unit.name));
    return names;
}

// Where a municipality went, and where a settlement was, as the lists tell.
TEST_F(ShippedMap, ReformRows) {
    const struct {
        const char* line;  // UTF-8
        std::vector<std::string> former;
        std::vector<std::string> successors;
    } cases[] = {
        {"Haaslava vald (kuni 2017), nüüd Kastre vald, Tartu maakond", {}, {"Kastre vald"}},
        {"Puka vald (kuni 2017), nüüd Elva vald, Tartu maakond; Otepää vald, Valga maakond; "
         "Tõrva vald, Valga maakond",
         {},
         {"Elva vald", "Otepää vald", "Tõrva vald"}},
        // A town that was a municipality of its own, tied by its name to the town of today.
        {"Elva linn (kuni 2017), nüüd Elva vald, Tartu maakond", {}, {"Elva vald"}},
        {"Elva linn, Elva vald, Tartu maakond", {"Elva linn"}, {}},
        {"Aadami küla, Kastre vald, Tartu maakond", {"Haaslava vald"}, {}},
        // Same name, new borders: no former municipality.
        {"Aa küla, Lüganuse vald, Ida-Viru maakond", {}, {}},
        {"Kastre vald, Tartu maakond",
         {"Haaslava vald", "Meeksi vald", "Mäksa vald", "Võnnu vald"},
         {}},
        // The towns that were municipalities of their own and took in their
        // neighbours: their own municipality of 2017, not a neighbour.
        {"Tartu linn, Tartu maakond", {"Tartu linn"}, {}},
        {"Pärnu linn, Pärnu maakond", {"Pärnu linn"}, {}},
        {"Haapsalu linn, Lääne maakond", {"Haapsalu linn"}, {}},
        {"Paide linn, Järva maakond", {"Paide linn"}, {}},
        {"Narva-Jõesuu linn, Ida-Viru maakond", {"Narva-Jõesuu linn"}, {}},
        // A town of its own that kept its borders and its code.
        {"Narva linn, Ida-Viru maakond", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Place* place = map_->Find(Cp1257::FromUtf8(c.line).bytes);
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(Names(place->former), c.former);
        EXPECT_EQ(Names(place->successors), c.successors);
    }
}

// Every settlement unit of today against the lists of 2017: its unit of then
// is the one of its code, else the only unit of its name in its county whose
// code is new; its former municipality is that unit's municipality where that
// had another name, or, for a town that is its own municipality, where it was
// another unit (another code).
TEST_F(ShippedMap, EverySettlementsMunicipalityBeforeTheReform) {
    // The reform as the first lists after it tell it: those of the oldest
    // snapshot kept since, else today's; each of its units that lives on
    // under its code is checked in its line of today.
    std::string first = "asustusyksus.csv";
    for (const auto& file : std::filesystem::directory_iterator(PINDORA_CATALOGUE_SOURCE)) {
        const std::string name = file.path().filename().string();
        if (name.starts_with("asustusyksus-") && name.ends_with(".csv") &&
            name > "asustusyksus-2017-10-15.csv" && (first == "asustusyksus.csv" || name < first))
            first = name;
    }
    const std::vector<Row> today = Csv(first), then = Csv("asustusyksus-2017-10-15.csv");
    std::map<std::string, Row> now;
    for (const Row& row : Csv("asustusyksus.csv")) now[row.at("AKOOD")] = row;
    std::map<std::string, const Row*> thenByCode;
    for (const Row& row : then) thenByCode[row.at("AKOOD")] = &row;
    std::set<std::string> todayCodes;
    for (const Row& row : today) todayCodes.insert(row.at("AKOOD"));
    std::map<std::pair<std::string, std::string>, std::vector<const Row*>> gone;
    for (const Row& row : then)
        if (!todayCodes.count(row.at("AKOOD")))
            gone[{row.at("ANIMI"), row.at("MNIMI")}].push_back(&row);
    std::map<std::pair<std::string, std::string>, int> fresh;
    for (const Row& row : today)
        if (!thenByCode.count(row.at("AKOOD"))) ++fresh[{row.at("ANIMI"), row.at("MNIMI")}];

    int withFormer = 0;
    for (const Row& row : today) {
        const std::string& name = row.at("ANIMI");
        const bool own = name == row.at("ONIMI");
        if (!now.count(row.at("AKOOD"))) continue;
        const Row& is = now.at(row.at("AKOOD"));
        const std::string line =
            is.at("ANIMI") == is.at("ONIMI")
                ? is.at("ANIMI") + ", " + is.at("MNIMI")
                : is.at("ANIMI") + ", " + is.at("ONIMI") + ", " + is.at("MNIMI");
        SCOPED_TRACE(line);
        const Row* was = nullptr;
        if (const auto at = thenByCode.find(row.at("AKOOD")); at != thenByCode.end()) {
            was = at->second;
        } else if (const auto at = gone.find({name, row.at("MNIMI")});
                   at != gone.end() && fresh[{name, row.at("MNIMI")}] == 1 &&
                   at->second.size() == 1) {
            was = at->second.front();
        }
        std::vector<std::string> former;
        if (was &&
            (was->at("ONIMI") != row.at("ONIMI") || (own && was->at("OKOOD") != row.at("OKOOD"))))
            former.push_back(was->at("ONIMI"));
        const Place* place = map_->Find(Cp1257::FromUtf8(line).bytes);
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(Names(place->former), former);
        if (!former.empty()) {
            EXPECT_EQ(place->former.front().code, was->at("OKOOD"));
            ++withFormer;
        }
    }
    EXPECT_GT(withFormer, 0);
}

}  // namespace
}  // namespace pindora::map
