// SPDX-License-Identifier: MIT
// The block scan the search uses against the model's line-by-line scan: for
// any catalogue bytes, words, case, cap, block size and point where the file
// stops being readable, the same lines in the same order and the same failure
// after them.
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
    const bool caseSensitive = input.ConsumeBool();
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
    const std::string text = input.ConsumeRemainingBytesAsString();
    const std::size_t failAfter = fails ? failAt : std::string::npos;

    const ScanOutcome reference =
        ScanWith(ScanLineByLine, text, failAfter, blockSize, words, caseSensitive, cap);
    const ScanOutcome fast =
        ScanWith(ScanBlocks, text, failAfter, blockSize, words, caseSensitive, cap);
    if (!(fast == reference)) std::abort();
    return 0;
}
