// SPDX-License-Identifier: MIT
// make-catalogue: writes the shipped catalogue, Linnad.dat and Maa.dat, from the
// list of Estonia's settlement units in data/source (see data/README.md).
//
//   build/bin/make-catalogue data/source data
//
// One place a line, "<name>, <municipality>, <county>", the municipality left
// out where it is the place itself ("Tartu linn, Tartu maakond"). The towns
// file holds the alevid, linnad, vallasisesed linnad and linnaosad, and the
// town municipalities; the rural file the alevikud and külad, and the rural
// municipalities (vald). Estonian alphabetical order, except that a line comes
// before the lines that hold all its words (see OrderedLines). Windows-1257
// bytes, CR LF after every line, one byte 26 at the end. The same input always
// gives the same bytes.

#include <algorithm>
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
#include "search/WordList.h"

namespace {

using namespace pindora;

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

// One name as catalogue bytes, or a failure that names it: a name the code
// page cannot write, or one that would break the line format.
std::string Encode(const std::string& utf8) {
    const Cp1257::Encoded encoded = Cp1257::FromUtf8(utf8);
    if (encoded.lossy) throw std::runtime_error("cannot write \"" + utf8 + "\" in Windows-1257");
    const bool control = std::any_of(encoded.bytes.begin(), encoded.bytes.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 32; });
    if (encoded.bytes.empty() || control || encoded.bytes.find(',') != std::string::npos ||
        encoded.bytes.front() == ' ' || encoded.bytes.back() == ' ')
        throw std::runtime_error("unusable name \"" + utf8 + "\"");
    return encoded.bytes;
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

    std::string Line() const {
        return municipality.empty() ? name + ", " + county
                                    : name + ", " + municipality + ", " + county;
    }
    friend bool operator==(const Entry&, const Entry&) = default;
};

// By name, then municipality, then county; the bytes break ties of the order.
bool Before(const Entry& a, const Entry& b) {
    const auto key = [](const Entry& e) {
        return std::tuple(SortKey(e.name), SortKey(e.municipality), SortKey(e.county), e.name,
                          e.municipality, e.county);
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

std::vector<Entry>& FileOfMunicipality(Catalogue& catalogue, const std::string& name) {
    if (name.ends_with(" vald")) return catalogue.rural;
    if (name.ends_with(" linn") || name == "Tallinn") return catalogue.towns;
    throw std::runtime_error("municipality \"" + name + "\" is neither a vald nor a linn");
}

Catalogue Build(const std::vector<Record>& records) {
    if (records.empty()) throw std::runtime_error("the settlement list is empty");
    const Record& header = records.front();
    const auto column = [&header](std::string_view name) {
        const auto at = std::find(header.begin(), header.end(), name);
        if (at == header.end())
            throw std::runtime_error("the settlement list has no column " + std::string(name));
        return static_cast<std::size_t>(at - header.begin());
    };
    const std::size_t name = column("ANIMI"), type = column("TYYP");
    const std::size_t municipality = column("ONIMI"), county = column("MNIMI");

    Catalogue catalogue;
    for (std::size_t i = 1; i < records.size(); ++i) {
        const Record& r = records[i];
        if (r.size() == 1 && r[0].empty()) continue;  // a blank line
        if (r.size() != header.size())
            throw std::runtime_error("record " + std::to_string(i) + " has " +
                                     std::to_string(r.size()) + " fields, not " +
                                     std::to_string(header.size()));
        Entry place{Encode(r[name]), Encode(r[municipality]), Encode(r[county])};
        Entry own{place.municipality, "", place.county};
        if (place.name == place.municipality) place.municipality.clear();
        FileOfType(catalogue, r[type], r[name]).push_back(std::move(place));
        FileOfMunicipality(catalogue, r[municipality]).push_back(std::move(own));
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
std::vector<std::string> OrderedLines(std::vector<Entry> entries) {
    std::sort(entries.begin(), entries.end(), Before);
    // A municipality has a line of its own once, and none where a town that
    // is its own municipality already has that line.
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());

    std::vector<std::string> folded;
    std::vector<WordList> words(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        folded.push_back(FoldCase(entries[i].Line()));
        BuildWords(entries[i].Line(), Folding{}, words[i]);  // the words a search makes of it
    }
    std::vector<std::string> lines;
    std::vector<bool> placed(entries.size(), false);
    const auto place = [&](std::size_t i, auto& self) -> void {
        if (placed[i]) return;
        placed[i] = true;
        for (std::size_t j = 0; j < entries.size(); ++j)
            if (!placed[j] && HoldsAll(folded[i], words[j])) self(j, self);
        lines.push_back(entries[i].Line());
    };
    for (std::size_t i = 0; i < entries.size(); ++i) place(i, place);
    return lines;
}

void Write(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    bytes += '\x1a';
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
    std::printf("%s: %zu lines\n", path.string().c_str(), lines.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: make-catalogue SOURCE-DIR OUTPUT-DIR\n", stderr);
        return 2;
    }
    try {
        const std::filesystem::path source = argv[1], output = argv[2];
        const Catalogue catalogue = Build(ParseCsv(ReadFile(source / "asustusyksus.csv")));
        Write(output / "Linnad.dat", OrderedLines(catalogue.towns));
        Write(output / "Maa.dat", OrderedLines(catalogue.rural));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "make-catalogue: %s\n", failure.what());
        return 1;
    }
    return 0;
}
