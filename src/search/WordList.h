// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pindora {

// The query words of one search, in the order they stand in the search text.
// Each word stands once; an entry may be empty, and an empty word is found in
// no line.
using WordList = std::vector<std::string>;

// Empties `words` and fills it from the search text, taken exactly as typed:
// only the blank separates words, each blank ends one (so two blanks in a row
// or a leading blank give an empty word), and the rest after the last blank is
// a word when it is not empty. The text is folded first unless the search is
// case-sensitive. A word met again is left out (its first place counts), the
// empty word too.
void BuildWords(std::string_view text, bool caseSensitive, WordList& words);

// Decides whether a catalogue line holds every query word.
class LineMatcher {
public:
    explicit LineMatcher(const WordList& words) : words_(words) {}

    // `caseSensitive` must be what the words were built with for the answer to
    // make sense; it is read per line because the user may flip it mid-run.
    bool Matches(std::string_view line, bool caseSensitive);

private:
    const WordList& words_;
    std::string folded_;  // reused for every line, so matching does not allocate
};

}  // namespace pindora
