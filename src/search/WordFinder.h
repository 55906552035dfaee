// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string_view>

#include "search/FindKernels.h"
#include "search/Folding.h"

namespace pindora {

// Finds one query word in catalogue bytes as they were read. The word is in
// folded form (Folding), and a byte of the text matches a byte of the word
// when it folds to it: the text itself is never folded.
//
// Two bytes of the word, the least common ones in catalogue text, are looked
// for first, 16 to 64 places at a time (each against all the forms that fold
// to it); only where both stand at their distance is the whole word compared.
class WordFinder {
public:
    // `word` is not empty and folded: every byte of it folds to itself. The
    // kernel is the fastest this processor runs unless a test asks for
    // another.
    WordFinder(std::string_view word, const Folding& folding,
               find::Kernel kernel = find::BestKernel());

    // The first place in [begin, end) where the word stands, or null.
    const char* Find(const char* begin, const char* end) const {
        return kernel_(needle_, begin, end);
    }

    // About how often the two bytes looked for first stand at their distance
    // in catalogue text, per place: the smaller, the fewer places to compare.
    double Commonness() const { return commonness_; }

private:
    // The word's bytes, on the heap so that the needle's view of them stays
    // valid when the finder is moved.
    std::unique_ptr<char[]> word_;
    find::Needle needle_;
    find::Kernel kernel_;
    double commonness_ = 1;
};

}  // namespace pindora
