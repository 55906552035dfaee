// SPDX-License-Identifier: MIT
#include "search/WordList.h"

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

}  // namespace pindora
