// SPDX-License-Identifier: MIT
#include "search/WordList.h"

#include <cstring>
#include <unordered_set>

namespace pindora {

void BuildWords(std::string_view text, const Folding& folding, WordList& words) {
    words.clear();
    std::string folded;
    if (!folding.ByteForByte()) {
        FoldInto(text, folding, folded);
        text = folded;
    }
    // A word that is already in the list changes no result: it is left out,
    // so that a text of many repeated words costs no more than one of them.
    std::unordered_set<std::string_view> seen;
    const auto add = [&](std::string_view word) {
        if (seen.insert(word).second) words.emplace_back(word);
    };
    std::size_t blank;
    while ((blank = text.find(' ')) != std::string_view::npos) {
        add(text.substr(0, blank));
        text.remove_prefix(blank + 1);
    }
    if (!text.empty()) add(text);
}

bool LineMatcher::Matches(std::string_view line, const Folding& folding) {
    if (words_.empty() || line.empty()) return false;  // no word is found in an empty line
    if (!folding.ByteForByte()) {
        FoldInto(line, folding, folded_);
        line = folded_;
    }
    for (const std::string& word : words_) {
        if (word.empty()) return false;
        if (!memmem(line.data(), line.size(), word.data(), word.size())) return false;
    }
    return true;
}

}  // namespace pindora
