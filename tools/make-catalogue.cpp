// SPDX-License-Identifier: MIT
// make-catalogue: writes the shipped catalogue, Linnad.dat and Maa.dat, and its
// map, Kaart.dat, from the classification of Estonia's settlement units and
// municipalities in data/source (see data/README.md).
//
//   build/bin/make-catalogue data/source data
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
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Converts/CaseFold.h"
#include "Converts/Cp1257.h"
#include "catalogue/MapBuilder.h"
#include "catalogue/Names.h"
#include "catalogue/Reform.h"
#include "catalogue/Topology.h"
#include "catalogue/Units.h"
#include "map/MapFile.h"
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

Catalogue Build(const std::vector<Unit>& settlements, const Reform& reform) {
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
        lines.push_back({entries[i].Line(), entries[i].kind, entries[i].code});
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

// Settlement units (asustusyksus*.csv), municipalities (omavalitsus*.csv;
// only today's list has their type) and counties (maakond.csv).
std::vector<Unit> Settlements(const Table& t) {
    std::vector<Unit> units;
    for (const Record* r : t.Rows())
        units.push_back({t.Field(*r, "ANIMI"), t.Field(*r, "AKOOD"), t.Field(*r, "TYYP"),
                         t.Field(*r, "ONIMI"), t.Field(*r, "OKOOD"), t.Field(*r, "MNIMI"),
                         t.Field(*r, "MKOOD"), t.Number(*r, "AREA")});
    return units;
}

std::vector<Unit> Municipalities(const Table& t) {
    std::vector<Unit> units;
    for (const Record* r : t.Rows())
        units.push_back({t.Field(*r, "ONIMI"), t.Field(*r, "OKOOD"),
                         t.Has("TYYP") ? t.Field(*r, "TYYP") : "", "", "", t.Field(*r, "MNIMI"),
                         t.Field(*r, "MKOOD"), t.Number(*r, "AREA")});
    return units;
}

std::vector<Unit> Counties(const Table& t) {
    std::vector<Unit> units;
    for (const Record* r : t.Rows())
        units.push_back(
            {t.Field(*r, "MNIMI"), t.Field(*r, "MKOOD"), "", "", "", "", "", t.Number(*r, "AREA")});
    return units;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: make-catalogue SOURCE-DIR OUTPUT-DIR\n", stderr);
        return 2;
    }
    try {
        const std::filesystem::path source = argv[1], output = argv[2];
        Sources sources;
        sources.settlements = Settlements(Table(source / "asustusyksus.csv"));
        sources.municipalities = Municipalities(Table(source / "omavalitsus.csv"));
        sources.counties = Counties(Table(source / "maakond.csv"));
        sources.settlements2017 = Settlements(Table(source / "asustusyksus-2017-10-15.csv"));
        sources.municipalities2017 = Municipalities(Table(source / "omavalitsus-2017-10-15.csv"));
        sources.settlementAreas =
            Topology::Parse(ReadFile(source / "asustusyksus.topo.json"), "AKOOD");
        sources.municipalityAreas =
            Topology::Parse(ReadFile(source / "omavalitsus.topo.json"), "OKOOD");

        Reform reform = TieReform(sources.settlements, sources.municipalities,
                                  sources.settlements2017, sources.municipalities2017);
        // The successors in alphabetical order, in the line and in the map.
        for (Reform::Ended& ended : reform.ended)
            std::stable_sort(
                ended.successors.begin(), ended.successors.end(), [](const Unit& a, const Unit& b) {
                    return SortKey(CatalogueName(a.name)) < SortKey(CatalogueName(b.name));
                });

        const Catalogue catalogue = Build(sources.settlements, reform);
        std::vector<CatalogueLine> lines = OrderedLines(catalogue.towns);
        Write(output / "Linnad.dat", lines);
        const std::vector<CatalogueLine> rural = OrderedLines(catalogue.rural);
        Write(output / "Maa.dat", rural);
        lines.insert(lines.end(), rural.begin(), rural.end());

        const std::string map = map::EncodeMap(BuildMap(lines, sources, reform));
        const std::filesystem::path mapFile = output / std::string(map::kMapFileName);
        WriteBytes(mapFile, map);
        std::printf("%s: %zu places, %zu bytes\n", mapFile.string().c_str(), lines.size(),
                    map.size());
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "make-catalogue: %s\n", failure.what());
        return 1;
    }
    return 0;
}
