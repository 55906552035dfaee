// SPDX-License-Identifier: MIT
// The block scan the search uses against the model's line-by-line scan: for
// any catalogue bytes, words, case, marks counted or ignored, cap, block size
// and point where the file stops being readable, the same lines in the same
// order and the same failure after them.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "ScanOutcome.h"
#include "SearchModel.h"
#include "search/BlockScan.h"

using namespace pindora;
using test::ScanLineByLine;
using test::ScanOutcome;
using test::ScanWith;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // One byte: whether case counts (its lowest bit, as the corpus has it),
    // whether marks are ignored, and whether the words are folded as the
    // search folds them (random words mostly hold bytes that folding changes,
    // which no line can match).
    const auto mode = input.ConsumeIntegral<std::uint8_t>();
    const Folding folding{(mode & 1) != 0, (mode & 2) != 0};
    const bool foldWords = (mode & 4) != 0;
    const int cap = input.ConsumeIntegralInRange<int>(1, 50);
    // Small blocks put line ends and words across block edges; the real size
    // now and then.
    const std::size_t blockSize = input.ConsumeBool()
                                      ? input.ConsumeIntegralInRange<std::size_t>(1, 64)
                                      : CatalogueReader::kBlockSize;
    const bool fails = input.ConsumeBool();
    const std::size_t failAt = input.ConsumeIntegralInRange<std::size_t>(0, 4096);
    WordList words;
    for (int count = input.ConsumeIntegralInRange<int>(1, 3); count > 0; --count)
        words.push_back(input.ConsumeRandomLengthString(8));
    if (foldWords)
        for (std::string& word : words) {
            std::string folded;
            FoldInto(word, folding, folded);
            word = folded;
        }
    const std::string text = input.ConsumeRemainingBytesAsString();
    const std::size_t failAfter = fails ? failAt : std::string::npos;

    const ScanOutcome reference =
        ScanWith(ScanLineByLine, text, failAfter, blockSize, words, folding, cap);
    const ScanOutcome fast = ScanWith(ScanBlocks, text, failAfter, blockSize, words, folding, cap);
    if (!(fast == reference)) std::abort();
    return 0;
}
