// SPDX-License-Identifier: MIT
#pragma once

#include "search/CatalogueReader.h"
#include "search/Ports.h"
#include "search/WordList.h"

namespace pindora {

// The scan of one catalogue file that the search uses: it appends to `results`,
// exactly as read and in file order, every line that holds all the words
// (folded where case does not count), until the list holds `cap` lines; from
// then on nothing more is read. A read that fails fails before the first line
// it would have given. It goes at about the speed of reading the file.
//
// It looks for the least common word in all the lines a block holds at once;
// only around a place where that word stands does it find the line's bounds
// and look for the other words in that line. Nothing is folded or copied.
void ScanBlocks(CatalogueReader& reader, const WordList& words, const Folding& folding,
                ResultList& results, int cap);

}  // namespace pindora
