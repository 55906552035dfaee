// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "RecordedLines.h"
#include "Sources.h"
#include "base/Exception.h"
#include "search/CatalogueReader.h"
#include "search/Ports.h"
#include "search/WordList.h"

// What a scan of a catalogue held in memory gives: the lines it lists and the
// failure after them. The block scan is held against the model's line-by-line
// scan by it.
namespace pindora::test {

struct ScanOutcome {
    std::vector<std::string> lines;
    int failure = 0;  // the I/O error code, 0 for none
    bool operator==(const ScanOutcome&) const = default;
};

// ScanBlocks, or the model's ScanLineByLine.
using ScanFunction = void (*)(CatalogueReader&, const WordList&, const Folding&, ResultList&, int);

// Scans `catalogue`, read in blocks of `blockSize`, which fails with I/O error
// 1005 once `failAfter` bytes have been read (never when npos).
inline ScanOutcome ScanWith(ScanFunction scan, const std::string& catalogue, std::size_t failAfter,
                            std::size_t blockSize, const WordList& words, const Folding& folding,
                            int cap) {
    CatalogueReader reader(std::make_unique<MemorySource>(catalogue, failAfter, 1005), blockSize);
    RecordedLines results;
    ScanOutcome outcome;
    try {
        scan(reader, words, folding, results, cap);
    } catch (const EInOutError& e) {
        outcome.failure = e.ErrorCode();
    }
    outcome.lines = std::move(results.lines);
    return outcome;
}

}  // namespace pindora::test
