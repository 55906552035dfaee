// SPDX-License-Identifier: MIT
// The block scan the search uses against the line-by-line scan that states
// the rules: for any catalogue bytes, words, case, cap, block size and point
// where the file stops being readable, the same lines in the same order and
// the same failure after them.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Sources.h"
#include "base/Exception.h"
#include "search/BlockScan.h"
#include "search/LineScan.h"

namespace {

using namespace pindora;

class Recorded : public ResultList {
public:
    std::vector<std::string> lines;
    void Clear() override { lines.clear(); }
    int Count() const override { return static_cast<int>(lines.size()); }
    void Append(std::string_view line) override { lines.emplace_back(line); }
};

struct Outcome {
    std::vector<std::string> lines;
    int failure = 0;  // the I/O error code, 0 for none
    bool operator==(const Outcome&) const = default;
};

template <typename Scan>
Outcome Run(Scan scan, const std::string& text, std::size_t failAfter, std::size_t blockSize,
            const WordList& words, bool caseSensitive, int cap) {
    CatalogueReader reader(std::make_unique<test::MemorySource>(text, failAfter), blockSize);
    Recorded results;
    Outcome outcome;
    try {
        scan(reader, words, caseSensitive, results, cap);
    } catch (const EInOutError& e) {
        outcome.failure = e.ErrorCode();
    }
    outcome.lines = std::move(results.lines);
    return outcome;
}

}  // namespace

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

    const Outcome reference =
        Run(ScanLineByLine, text, failAfter, blockSize, words, caseSensitive, cap);
    const Outcome fast = Run(ScanBlocks, text, failAfter, blockSize, words, caseSensitive, cap);
    if (!(fast == reference)) std::abort();
    return 0;
}
