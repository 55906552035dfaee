// SPDX-License-Identifier: MIT
#include "search/LineScan.h"

namespace pindora {

void ScanLineByLine(CatalogueReader& reader, const WordList& words, const Folding& folding,
                    ResultList& results, int cap) {
    LineMatcher matcher(words);
    // The cap is asked first: asking whether the data has ended may read the
    // next block, and after the last line the list takes nothing is read.
    while (results.Count() < cap && !reader.Eof()) {
        const std::string_view line = reader.ReadLine();
        if (matcher.Matches(line, folding)) results.Append(line);
    }
}

}  // namespace pindora
