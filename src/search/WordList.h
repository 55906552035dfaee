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
void BuildWords(std::string_view text, const Folding& folding, WordList& words);

// Decides whether a catalogue line holds every query word.
class LineMatcher {
public:
    explicit LineMatcher(const WordList& words) : words_(words) {}

    // `folding` must be the one the words were built with for the answer to
    // make sense: a line is folded by it, and a word that was folded another
    // way may then be found nowhere.
    bool Matches(std::string_view line, const Folding& folding);

private:
    const WordList& words_;
    std::string folded_;  // reused for every line, so matching does not allocate
};

}  // namespace pindora
