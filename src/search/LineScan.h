// SPDX-License-Identifier: MIT
#pragma once

#include "search/CatalogueReader.h"
#include "search/Ports.h"
#include "search/WordList.h"

namespace pindora {

// The plain scan of one catalogue file: reads it line by line and tests each
// line on its own. It states what a scan must do; the search itself uses the
// faster ScanBlocks, which the tests hold against this one.
//
// Appends to `results`, exactly as read and in file order, every line that
// holds all the words (compared as `folding` says), until the list holds
// `cap` lines; from then on nothing more is read.
void ScanLineByLine(CatalogueReader& reader, const WordList& words, const Folding& folding,
                    ResultList& results, int cap);

}  // namespace pindora
