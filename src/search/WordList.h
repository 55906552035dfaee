// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "search/Folding.h"

namespace pindora {

// The query words of one search, in the order they stand in the search text.
// Each word stands once; an entry may be empty, and an empty word is found in
// no line.
using WordList = std::vector<std::string>;

// Empties `words` and fills it from the search text, taken exactly as typed:
// only the blank separates words, each blank ends one (so two blanks in a row
// or a leading blank give an empty word), and the rest after the last blank is
// a word when it is not empty. The text is folded first as `folding` says. A
// word met again is left out (its first place counts), the empty word too.
//
// A run builds its words with the case option as it is when each search of it
// starts (the second, with marks ignored, builds them again), and each file's
// scan reads the option again. The two agree: the option can change only
// during the yields of the run, and the click that changes it asks the run to
// stop, so a file is then opened but no line of it is tested, and no further
// search starts.
void BuildWords(std::string_view text, const Folding& folding, WordList& words);

}  // namespace pindora
