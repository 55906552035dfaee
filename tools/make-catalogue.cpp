// SPDX-License-Identifier: MIT
// make-catalogue: writes the shipped catalogue, Linnad.dat and Maa.dat, and its
// map, Kaart.dat, from the classification of Estonia's settlement units and
// municipalities in data/source (see data/README.md).
//
//   build/bin/make-catalogue [--report FILE] [--points FILE] [--archive DIR] data/source data
//
// --report writes what changed since the latest earlier snapshot in the
// source (asustusyksus-<date>.csv); --points every settlement unit's and
// municipality's point on the map, as CSV (KIND,CODE,LON,LAT), for a check
// against the areas as published; --archive the source's lists of today with
// those points into DIR, named by the source's validity date (date.txt), as
// the snapshot a refresh keeps.
//
// One place a line, "<name>, <municipality>, <county>", the municipality left
// out where it is the place itself ("Tartu linn, Tartu maakond"). The towns
// file holds the alevid, linnad, vallasisesed linnad and linnaosad, and the
// town municipalities; the rural file the alevikud and külad, and the rural
// municipalities (vald). Each municipality of 2017 whose name ended in the
// reform has a line that says where it went (FormerEntry), in the file of its
// kind. Estonian alphabetical order, except that a line comes before the
// lines that hold all its words (see OrderedLines). Windows-1257 bytes, CR LF
// after every line, one byte 26 at the end. The map holds each line's unit
// (catalogue/MapBuilder.h). The same input always gives the same bytes.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Converts/CaseFold.h"
#include "Converts/Cp1257.h"
#include "catalogue/History.h"
#include "catalogue/InsidePoint.h"
#include "catalogue/MapBuilder.h"
#include "catalogue/Names.h"
#include "catalogue/Reform.h"
#include "catalogue/Topology.h"
#include "catalogue/Units.h"
#include "map/MapFormat.h"
#include "map/MapWriter.h"
#include "search/WordList.h"

namespace {

using namespace pindora;
using namespace pindora::tools;

using Record = std::vector<std::string>;

// Splits CSV text into records of fields: fields separated by commas, records
// by LF or CR LF; a field in double quotes may hold commas, line ends and
// doubled quotes. The last record needs no line end.
std::vector<Record> ParseCsv(std::string_view text) {
    std::vector<Record> records;
    Record record;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            record.push_back(std::move(field));
            field.clear();
        } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            if (c == '\r') ++i;
            record.push_back(std::move(field));
            field.clear();
            records.push_back(std::move(record));
            record.clear();
        } else {
            field += c;
        }
    }
    if (quoted) throw std::runtime_error("a quoted field has no closing quote");
    if (!field.empty() || !record.empty()) {
        record.push_back(std::move(field));
        records.push_back(std::move(record));
    }
    return records;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Estonian alphabetical order on Windows-1257 bytes: letter case is ignored
// first, š z ž follow s, and õ ä ö ü x y close the alphabet. Other characters
// (blank, hyphen, ...) come before the letters, in byte order.
std::vector<int> SortKey(const std::string& bytes) {
    constexpr std::string_view kAlphabet = "abcdefghijklmnopqrs\xf0z\xfetuvw\xf5\xe4\xf6\xfcxy";
    std::vector<int> key;
    for (const char c : FoldCase(bytes)) {
        const std::size_t letter = kAlphabet.find(c);
        key.push_back(letter == std::string_view::npos ? static_cast<unsigned char>(c)
                                                       : 256 + static_cast<int>(letter));
    }
    return key;
}

struct Entry {
    std::string name;
    std::string municipality;  // empty where the place is its own municipality
    std::string county;
    std::string rest;  // for a municipality that ended in 2017: all that follows its name
    LineKind kind = LineKind::Settlement;
    std::string code;
    std::size_t trace = 0;  // of a LineKind::Trace

    std::string Line() const {
        if (!rest.empty()) return name + rest;
        return municipality.empty() ? name + ", " + county
                                    : name + ", " + municipality + ", " + county;
    }
};

// By name, then municipality, then county; the bytes break ties of the order.
// Of a town's line and its municipality's, which are the same line, the
// town's comes first.
bool Before(const Entry& a, const Entry& b) {
    const auto key = [](const Entry& e) {
        return std::tuple(SortKey(e.name), SortKey(e.municipality), SortKey(e.county), e.name,
                          e.municipality, e.county, e.rest, e.kind);
    };
    return key(a) < key(b);
}

struct Catalogue {
    std::vector<Entry> towns;
    std::vector<Entry> rural;
};

// The file a settlement type belongs in. The list holds only settlement
// units (types 3 to 8); any other type needs a decision first.
std::vector<Entry>& FileOfType(Catalogue& catalogue, const std::string& type,
                               const std::string& name) {
    if (type == "3" || type == "4" || type == "5" || type == "6") return catalogue.towns;
    if (type == "7" || type == "8") return catalogue.rural;
    throw std::runtime_error("\"" + name + "\" has the settlement type \"" + type +
                             "\", which belongs in neither file");
}

// By the type word; in 2017 the municipality of the small town Vändra was
// "Vändra vald (alev)", beside "Vändra vald".
std::vector<Entry>& FileOfMunicipality(Catalogue& catalogue, const std::string& name) {
    if (name.ends_with(" vald") || name.ends_with(" vald (alev)")) return catalogue.rural;
    if (name.ends_with(" linn") || name == "Tallinn") return catalogue.towns;
    throw std::runtime_error("municipality \"" + name + "\" is neither a vald nor a linn");
}

// The line of a municipality that ended in the reform: its name with
// "(kuni 2017)", then "nüüd" and each municipality of today that took a part
// of it, with its county, parted by semicolons:
//   Haaslava vald (kuni 2017), nüüd Kastre vald, Tartu maakond
//   Puka vald (kuni 2017), nüüd Elva vald, Tartu maakond; Otepää vald, Valga maakond; ...
Entry FormerEntry(const Reform::Ended& ended) {
    std::string rest =
        ", n\xc3\xbc\xc3\xbc"
        "d ";
    for (std::size_t i = 0; i < ended.successors.size(); ++i) {
        const Unit& successor = ended.successors[i];
        rest += (i == 0 ? "" : "; ") + successor.name + ", " + successor.county;
    }
    const Cp1257::Encoded bytes = Cp1257::FromUtf8(rest);
    if (bytes.lossy) throw std::runtime_error("cannot write \"" + rest + "\" in Windows-1257");
    return {CatalogueName(ended.municipality.name + " (kuni 2017)"),
            "",
            "",
            bytes.bytes,
            LineKind::Ended,
            ended.municipality.code};
}

// "01.09.2018" of "2018-09-01".
std::string DayMonthYear(const std::string& date) {
    if (date.size() != 10) throw std::runtime_error("the date \"" + date + "\"");
    return date.substr(8, 2) + "." + date.substr(5, 2) + "." + date.substr(0, 4);
}

// A settlement unit's line or a municipality's, as Build makes it.
std::string LineOf(const Unit& unit, bool municipality) {
    const std::string name = CatalogueName(unit.name), county = CatalogueName(unit.county);
    if (municipality || unit.name == unit.municipality) return name + ", " + county;
    return name + ", " + CatalogueName(unit.municipality) + ", " + county;
}

// The line of a unit as an earlier snapshot had it, changed since: its line
// of then, that snapshot's date, and "nüüd" with the lines of today's units
// that took it over, parted by semicolons, or that it was abolished later:
//   Aa küla, Lüganuse vald, Ida-Viru maakond (01.09.2018 seisuga), nüüd Aa küla,
//     Alutaguse vald, Ida-Viru maakond
//   Vana küla, Kastre vald, Tartu maakond (01.09.2018 seisuga), hiljem kaotatud
Entry TraceEntry(const Trace& trace, std::size_t number) {
    std::string rest;
    for (std::size_t i = 0; i < trace.now.size(); ++i)
        rest += (i == 0 ? "" : "; ") + LineOf(trace.now[i], trace.municipality);
    rest = rest.empty() ? ", hiljem kaotatud"
                        : ", n\xfc\xfc"
                          "d " +
                              rest;
    Entry entry{
        LineOf(trace.was, trace.municipality) + " (" + DayMonthYear(trace.date) + " seisuga)",
        "",
        "",
        rest,
        LineKind::Trace,
        trace.was.code};
    entry.trace = number;
    return entry;
}

Catalogue Build(const std::vector<Unit>& settlements, const Reform& reform,
                const History& history) {
    Catalogue catalogue;
    for (const Unit& unit : settlements) {
        Entry place{CatalogueName(unit.name),   CatalogueName(unit.municipality),
                    CatalogueName(unit.county), "",
                    LineKind::Settlement,       unit.code};
        Entry own{place.municipality,   "", place.county, "", LineKind::Municipality,
                  unit.municipalityCode};
        if (place.name == place.municipality) place.municipality.clear();
        FileOfType(catalogue, unit.type, unit.name).push_back(std::move(place));
        FileOfMunicipality(catalogue, unit.municipality).push_back(std::move(own));
    }
    for (const Reform::Ended& ended : reform.ended)
        FileOfMunicipality(catalogue, ended.municipality.name).push_back(FormerEntry(ended));
    for (std::size_t i = 0; i < history.Traces().size(); ++i) {
        const Trace& trace = history.Traces()[i];
        auto& file = trace.municipality ? FileOfMunicipality(catalogue, trace.was.name)
                                        : FileOfType(catalogue, trace.was.type, trace.was.name);
        file.push_back(TraceEntry(trace, i));
    }
    return catalogue;
}

// True when `line` holds every word of `words`, so that a search for those
// words lists it too. Both are folded, as the search folds them.
bool HoldsAll(std::string_view line, const std::vector<std::string>& words) {
    return std::all_of(words.begin(), words.end(), [line](const std::string& word) {
        return line.find(word) != std::string_view::npos;
    });
}

// The lines of one file in their order. The program lists at most 40 lines,
// in file order, so a line that came after 40 others holding all its words
// could never be listed: "Rõuge vald, Võru maakond" is part of every line of
// its villages. The lines therefore stand in alphabetical order, except that
// a line is moved up to just before the first line that holds all its words;
// then every line is the first of its file that a search for its words finds.
std::vector<CatalogueLine> OrderedLines(std::vector<Entry> entries) {
    std::sort(entries.begin(), entries.end(), Before);
    // A municipality has a line of its own once, and none where a town that
    // is its own municipality already has that line.
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [](const Entry& a, const Entry& b) { return a.Line() == b.Line(); }),
                  entries.end());

    std::vector<std::string> folded;
    std::vector<WordList> words(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        folded.push_back(FoldCase(entries[i].Line()));
        BuildWords(entries[i].Line(), Folding{}, words[i]);  // the words a search makes of it
    }
    std::vector<CatalogueLine> lines;
    std::vector<bool> placed(entries.size(), false);
    const auto place = [&](std::size_t i, auto& self) -> void {
        if (placed[i]) return;
        placed[i] = true;
        for (std::size_t j = 0; j < entries.size(); ++j)
            if (!placed[j] && HoldsAll(folded[i], words[j])) self(j, self);
        lines.push_back({entries[i].Line(), entries[i].kind, entries[i].code, entries[i].trace});
    };
    for (std::size_t i = 0; i < entries.size(); ++i) place(i, place);
    return lines;
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

void Write(const std::filesystem::path& path, const std::vector<CatalogueLine>& lines) {
    std::string bytes;
    for (const CatalogueLine& line : lines) bytes += line.line + "\r\n";
    bytes += '\x1a';
    WriteBytes(path, bytes);
    std::printf("%s: %zu lines\n", path.string().c_str(), lines.size());
}

// A list of the classification, its fields found by the columns' names.
class Table {
public:
    explicit Table(const std::filesystem::path& path)
        : name_(path.filename().string()), records_(ParseCsv(ReadFile(path))) {
        if (records_.empty()) throw std::runtime_error(name_ + " is empty");
        for (std::size_t i = 1; i < records_.size(); ++i) {
            const Record& r = records_[i];
            if (r.size() == 1 && r[0].empty()) continue;  // a blank line
            if (r.size() != records_[0].size())
                throw std::runtime_error(name_ + ": record " + std::to_string(i) + " has " +
                                         std::to_string(r.size()) + " fields, not " +
                                         std::to_string(records_[0].size()));
            rows_.push_back(&r);
        }
    }
    const std::vector<const Record*>& Rows() const { return rows_; }
    bool Has(std::string_view column) const {
        return std::find(records_[0].begin(), records_[0].end(), column) != records_[0].end();
    }
    const std::string& Field(const Record& r, std::string_view column) const {
        const auto at = std::find(records_[0].begin(), records_[0].end(), column);
        if (at == records_[0].end())
            throw std::runtime_error(name_ + " has no column " + std::string(column));
        return r[static_cast<std::size_t>(at - records_[0].begin())];
    }
    double Number(const Record& r, std::string_view column) const {
        const std::string& text = Field(r, column);
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size())
            throw std::runtime_error(name_ + ": \"" + text + "\" is not a number");
        return value;
    }

private:
    std::string name_;
    std::vector<Record> records_;
    std::vector<const Record*> rows_;
};

// The point a list gives a unit (LON, LAT), where it has those columns.
Unit WithPoint(Unit unit, const Table& t, const Record& r) {
    if (t.Has("LON") && t.Has("LAT")) {
        unit.lon = t.Number(r, "LON");
        unit.lat = t.Number(r, "LAT");
    }
    return unit;
}

// Settlement units (asustusyksus*.csv), municipalities (omavalitsus*.csv;
// only today's list has their type) and counties (maakond.csv).
std::vector<Unit> Settlements(const Table& t) {
    std::vector<Unit> units;
    for (const Record* r : t.Rows())
        units.push_back(WithPoint({t.Field(*r, "ANIMI"), t.Field(*r, "AKOOD"), t.Field(*r, "TYYP"),
                                   t.Field(*r, "ONIMI"), t.Field(*r, "OKOOD"), t.Field(*r, "MNIMI"),
                                   t.Field(*r, "MKOOD"), t.Number(*r, "AREA")},
                                  t, *r));
    return units;
}

std::vector<Unit> Municipalities(const Table& t) {
    std::vector<Unit> units;
    for (const Record* r : t.Rows())
        units.push_back(WithPoint(
            {t.Field(*r, "ONIMI"), t.Field(*r, "OKOOD"), t.Has("TYYP") ? t.Field(*r, "TYYP") : "",
             "", "", t.Field(*r, "MNIMI"), t.Field(*r, "MKOOD"), t.Number(*r, "AREA")},
            t, *r));
    return units;
}

std::vector<Unit> Counties(const Table& t) {
    std::vector<Unit> units;
    for (const Record* r : t.Rows())
        units.push_back(
            {t.Field(*r, "MNIMI"), t.Field(*r, "MKOOD"), "", "", "", "", "", t.Number(*r, "AREA")});
    return units;
}

// The source's validity date (date.txt: "2018-09-01").
std::string ValidityDate(const std::filesystem::path& source) {
    std::string text = ReadFile(source / "date.txt");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (!std::regex_match(text, std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2}")))
        throw std::runtime_error("date.txt holds no date of the form 2018-09-01");
    return text;
}

// The earlier snapshots the source keeps (asustusyksus-<date>.csv with
// omavalitsus-<date>.csv), oldest first: those after the reform of 2017,
// whose lists of 15 October 2017 the reform is told by.
std::vector<Snapshot> Snapshots(const std::filesystem::path& source, const std::string& today) {
    std::vector<std::string> dates;
    const std::regex named("asustusyksus-([0-9]{4}-[0-9]{2}-[0-9]{2})\\.csv");
    for (const auto& file : std::filesystem::directory_iterator(source)) {
        std::smatch match;
        const std::string name = file.path().filename().string();
        if (std::regex_match(name, match, named) && match[1] > std::string("2017-10-15"))
            dates.push_back(match[1]);
    }
    std::sort(dates.begin(), dates.end());
    std::vector<Snapshot> snapshots;
    for (const std::string& date : dates) {
        if (date >= today)
            throw std::runtime_error("the snapshot of " + date + " is not older than the lists");
        snapshots.push_back({date, Settlements(Table(source / ("asustusyksus-" + date + ".csv"))),
                             Municipalities(Table(source / ("omavalitsus-" + date + ".csv")))});
    }
    return snapshots;
}

// Who published the classification of a date: the Land Board was Maa-amet
// until 2025, Maa- ja Ruumiamet since.
std::string Publisher(const std::string& date) {
    return date < "2025-01-01" ? "Maa-amet" : "Maa- ja Ruumiamet";
}

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted.push_back('"');
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

std::string CsvRow(const std::vector<std::string>& fields) {
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i != 0) row += ',';
        row += CsvField(fields[i]);
    }
    row += '\n';
    return row;
}

std::string DegreesText(std::int32_t millionths) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", millionths / 1e6);
    return text;
}

std::string SquareMetres(double m2) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", m2);
    return text;
}

// The places of today's settlement units and municipalities on the map, by
// code.
struct Points {
    std::map<std::string, map::GeoPoint> settlements, municipalities;
};

Points PointsOf(const std::vector<CatalogueLine>& lines, const map::PlaceMap& map) {
    Points points;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const map::Place& place = map.Places()[i];
        if (lines[i].kind == LineKind::Settlement) {
            points.settlements.emplace(lines[i].code, place.point);
            // A town that is its own municipality has the one line of both.
            if (place.unit.name == place.municipality.name)
                points.municipalities.emplace(place.municipality.code, place.point);
        } else if (lines[i].kind == LineKind::Municipality)
            points.municipalities.emplace(lines[i].code, place.point);
    }
    return points;
}

void WritePoints(const std::filesystem::path& path, const Points& points) {
    std::string text = CsvRow({"KIND", "CODE", "LON", "LAT"});
    for (const auto& [code, p] : points.settlements)
        text += CsvRow({"asustusyksus", code, DegreesText(p.lon), DegreesText(p.lat)});
    for (const auto& [code, p] : points.municipalities)
        text += CsvRow({"omavalitsus", code, DegreesText(p.lon), DegreesText(p.lat)});
    WriteBytes(path, text);
}

// Today's lists as the snapshot of their date, with each unit's point on the
// map, so that a later refresh can tell where a gone unit's area went.
void Archive(const std::filesystem::path& dir, const std::string& date, const Sources& sources,
             const Points& points) {
    const auto point = [](const std::map<std::string, map::GeoPoint>& of, const Unit& unit) {
        const map::GeoPoint p = of.at(unit.code);
        return std::pair(DegreesText(p.lon), DegreesText(p.lat));
    };
    std::string text = CsvRow(
        {"ANIMI", "AKOOD", "TYYP", "ONIMI", "OKOOD", "MNIMI", "MKOOD", "AREA", "LON", "LAT"});
    for (const Unit& u : sources.settlements) {
        const auto [lon, lat] = point(points.settlements, u);
        text += CsvRow({u.name, u.code, u.type, u.municipality, u.municipalityCode, u.county,
                        u.countyCode, SquareMetres(u.areaM2), lon, lat});
    }
    WriteBytes(dir / ("asustusyksus-" + date + ".csv"), text);
    text = CsvRow({"ONIMI", "OKOOD", "MNIMI", "MKOOD", "TYYP", "AREA", "LON", "LAT"});
    for (const Unit& u : sources.municipalities) {
        const auto [lon, lat] = point(points.municipalities, u);
        text += CsvRow(
            {u.name, u.code, u.county, u.countyCode, u.type, SquareMetres(u.areaM2), lon, lat});
    }
    WriteBytes(dir / ("omavalitsus-" + date + ".csv"), text);
}

std::string Described(const Unit& u) {
    return u.code + " " + u.name +
           (u.municipality.empty() || u.municipality == u.name ? "" : ", " + u.municipality) +
           ", " + u.county;
}

// What changed since the latest snapshot, for the record.
std::string Report(const Snapshot& then, const std::string& today, const Sources& sources,
                   const History::Locate& locate) {
    const Changes c = History::Compare(then, sources.settlements, sources.municipalities);
    std::string text = "EHAK " + DayMonthYear(then.date) + " (" + Publisher(then.date) +
                       ") -> EHAK " + DayMonthYear(today) + " (" + Publisher(today) + ")\n\n";
    const auto count = [&text](const char* what, std::size_t n) {
        text += std::string(what) + ": " + std::to_string(n) + "\n";
    };
    text += "settlement units: " + std::to_string(then.settlements.size()) + " -> " +
            std::to_string(sources.settlements.size()) + "\n";
    count("added", c.added.size());
    for (const Unit& u : c.added) text += "  " + Described(u) + "\n";
    count("gone", c.gone.size());
    for (const Unit& u : c.gone) {
        const Unit* holder = locate(u);
        text +=
            "  " + Described(u) +
            (holder ? "; its place is now in " + holder->name + " (" + holder->code + ")" : "") +
            "\n";
    }
    count("renamed", c.renamed.size());
    for (const auto& [was, now] : c.renamed)
        text += "  " + now.code + " " + was.name + " -> " + now.name + "\n";
    count("moved to another municipality", c.moved.size());
    for (const auto& [was, now] : c.moved)
        text += "  " + now.code + " " + now.name + ": " + was.municipality + " (" +
                was.municipalityCode + ") -> " + now.municipality + " (" + now.municipalityCode +
                ")\n";
    count("changed in type", c.retyped.size());
    for (const auto& [was, now] : c.retyped)
        text += "  " + now.code + " " + now.name + ": type " + was.type + " -> " + now.type + "\n";
    text += "\nmunicipalities: " + std::to_string(then.municipalities.size()) + " -> " +
            std::to_string(sources.municipalities.size()) + "\n";
    count("added", c.municipalitiesAdded.size());
    for (const Unit& u : c.municipalitiesAdded) text += "  " + u.code + " " + u.name + "\n";
    count("gone", c.municipalitiesGone.size());
    for (const Unit& u : c.municipalitiesGone) text += "  " + u.code + " " + u.name + "\n";
    count("renamed", c.municipalitiesRenamed.size());
    for (const auto& [was, now] : c.municipalitiesRenamed)
        text += "  " + now.code + " " + was.name + " -> " + now.name + "\n";
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path report, points, archive;
    std::vector<std::filesystem::path> folders;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--report" || arg == "--points" || arg == "--archive") && i + 1 < argc)
            (arg == "--report" ? report : arg == "--points" ? points : archive) = argv[++i];
        else
            folders.emplace_back(arg);
    }
    if (folders.size() != 2) {
        std::fputs(
            "usage: make-catalogue [--report FILE] [--points FILE] [--archive DIR] SOURCE-DIR "
            "OUTPUT-DIR\n",
            stderr);
        return 2;
    }
    try {
        const std::filesystem::path source = folders[0], output = folders[1];
        const std::string today = ValidityDate(source);
        Sources sources;
        sources.settlements = Settlements(Table(source / "asustusyksus.csv"));
        sources.municipalities = Municipalities(Table(source / "omavalitsus.csv"));
        sources.counties = Counties(Table(source / "maakond.csv"));
        sources.settlements2017 = Settlements(Table(source / "asustusyksus-2017-10-15.csv"));
        sources.municipalities2017 = Municipalities(Table(source / "omavalitsus-2017-10-15.csv"));
        sources.settlementAreas =
            Topology::Parse(ReadFile(source / "asustusyksus.topo.json"), "AKOOD");
        if (std::filesystem::exists(source / "omavalitsus.topo.json"))
            sources.municipalityAreas =
                Topology::Parse(ReadFile(source / "omavalitsus.topo.json"), "OKOOD");
        const std::vector<Snapshot> snapshots = Snapshots(source, today);

        // Where a gone unit's area went: today's unit whose area holds its point.
        // The areas are made into rings once, when the first gone unit asks.
        std::vector<std::pair<const Unit*, Rings>> areas;
        const History::Locate locate = [&sources, &areas](const Unit& gone) -> const Unit* {
            if (!gone.HasPoint()) return nullptr;
            if (areas.empty())
                for (const Unit& unit : sources.settlements)
                    if (const Topology& t = sources.settlementAreas; t.Has(unit.code))
                        areas.emplace_back(&unit, t.Points(t.Area(unit.code)));
            for (const auto& [unit, rings] : areas)
                if (Inside(rings, LonLat{gone.lon, gone.lat})) return unit;
            return nullptr;
        };
        const History history(snapshots, sources.settlements, sources.municipalities, locate);

        // The reform as the first lists after it tell it, brought to today's.
        const bool kept = !snapshots.empty();
        Reform reform = TieReform(kept ? snapshots.front().settlements : sources.settlements,
                                  kept ? snapshots.front().municipalities : sources.municipalities,
                                  sources.settlements2017, sources.municipalities2017);
        FollowToToday(reform, sources.settlements, sources.municipalities);
        // The successors in alphabetical order, in the line and in the map.
        for (Reform::Ended& ended : reform.ended)
            std::stable_sort(
                ended.successors.begin(), ended.successors.end(), [](const Unit& a, const Unit& b) {
                    return SortKey(CatalogueName(a.name)) < SortKey(CatalogueName(b.name));
                });

        const Catalogue catalogue = Build(sources.settlements, reform, history);
        std::vector<CatalogueLine> lines = OrderedLines(catalogue.towns);
        Write(output / "Linnad.dat", lines);
        const std::vector<CatalogueLine> rural = OrderedLines(catalogue.rural);
        Write(output / "Maa.dat", rural);
        lines.insert(lines.end(), rural.begin(), rural.end());

        const map::PlaceMap placeMap = BuildMap(lines, sources, reform, history);
        const std::string map = map::EncodeMap(placeMap);
        const std::filesystem::path mapFile = output / std::string(map::kMapFileName);
        WriteBytes(mapFile, map);
        std::printf("%s: %zu places, %zu bytes\n", mapFile.string().c_str(), lines.size(),
                    map.size());

        const Points onMap = PointsOf(lines, placeMap);
        if (!points.empty()) WritePoints(points, onMap);
        if (!archive.empty()) Archive(archive, today, sources, onMap);
        if (!report.empty()) {
            const std::string text = snapshots.empty()
                                         ? "EHAK " + DayMonthYear(today) + " (" + Publisher(today) +
                                               "): no earlier snapshot to compare with\n"
                                         : Report(snapshots.back(), today, sources, locate);
            WriteBytes(report, text);
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "make-catalogue: %s\n", failure.what());
        return 1;
    }
    return 0;
}
