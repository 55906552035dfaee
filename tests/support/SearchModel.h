// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "search/CatalogueReader.h"
#include "search/Ports.h"
#include "search/WordList.h"

// The search written out the plain way, apart from the program: the line
// rule, the fold table, the letters with marks, the split rule, the line test,
// the scan of one file with its cap, and the run over the two files, searched
// again with marks ignored when nothing was found, with its final status. The
// tests, the fuzz targets and the benchmarks hold the program against it.
namespace pindora::test {

inline constexpr int kModelCap = 40;

// The line rule: the data end at the first byte 26; a carriage return ends a
// line and takes a line feed right after it along; the physical end ends the
// last line, and a final line end adds no empty line.
std::vector<std::string> ModelLines(std::string_view bytes);

// Small letters for the capitals of Windows-1257: A-Z, 192-222 (215 too), and
// the three odd ones (Š 138, Ś 140, Ÿ 159). `out` is overwritten.
void ModelFold(std::string_view text, std::string& out);
std::string ModelFold(std::string_view text);

// The letters of Windows-1257 with a mark or a stroke as their letter without
// it, capitals and small letters alike; every other byte as it is.
std::string ModelWithoutMarks(std::string_view text);

// A line or the search text as a search compares it: marks taken off where
// they do not count, then folded where case does not count (so Ø, which the
// fold table leaves, becomes o).
std::string ModelCompared(std::string_view text, const Folding& folding);

// Each blank ends a word (two in a row give an empty one); what follows the
// last blank is a word when it is not empty.
WordList ModelSplit(std::string_view text);

// Whether a line, compared form already, holds every word; an empty word, an
// empty line and an empty list match nothing.
bool ModelHolds(std::string_view line, const WordList& words);

// The scan of one file, line by line: appends every line that holds all the
// words (the line in its compared form, the words as given), as read and in
// file order, until the list holds `cap` lines; from then on nothing more is
// read. The block scan must give the same lines, make the same reads and fail
// at the same point.
void ScanLineByLine(CatalogueReader& reader, const WordList& words, const Folding& folding,
                    ResultList& results, int cap);

// One search as the window starts it.
struct ModelSearch {
    std::string text;
    bool lossy = false;  // the search text held a character the code page lacks
    bool caseSensitive = false;
    bool towns = true;  // the scope takes in the towns file
    bool rural = true;  // and the rural file
    bool stopAtYield = false;
    std::string townsFile;
    std::string ruralFile;
};

struct ModelResult {
    std::vector<std::string> lines;
    std::vector<std::string> opened;  // the names of the files opened, in order
    std::string status;
};

// The towns file then the rural file as the scope says, the rural one only
// while the list has room, and opened but not read after a stop at the yield
// between them. With no line listed and no stop, both again with marks
// ignored. Then the status: "Valmis.", or with the list full and no stop the
// request for a more precise word, or the texts of the search without marks
// when that found lines.
ModelResult RunModel(const ModelSearch& search);

}  // namespace pindora::test
