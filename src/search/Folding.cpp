// SPDX-License-Identifier: MIT
#include "search/Folding.h"

namespace pindora {
namespace {

// A folded byte folds to itself, so that folded words can be compared with
// folded lines, and a word that holds a byte that folding changes is found in
// no line.
constexpr bool FoldsOnce(const FoldTable& table) {
    for (int b = 0; b < 256; ++b)
        if (table[table[b]] != table[b]) return false;
    return true;
}
static_assert(FoldsOnce(fold::kCase) && FoldsOnce(fold::kMarks) && FoldsOnce(fold::kCaseAndMarks));

}  // namespace

void FoldInto(std::string_view text, const Folding& folding, std::string& out) {
    if (!folding.marksIgnored) {
        // The case rule alone is arithmetic that the compiler makes vector
        // code of.
        if (folding.caseSensitive)
            out.assign(text);
        else
            FoldCaseInto(text, out);
        return;
    }
    const FoldTable& table = folding.Table();
    out.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        out[i] = static_cast<char>(table[static_cast<unsigned char>(text[i])]);
}

}  // namespace pindora
