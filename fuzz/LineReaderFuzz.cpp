// SPDX-License-Identifier: MIT
// The catalogue reader against the model's line rule, over a source that
// hands out its bytes in pieces of random sizes, at random block sizes; its
// runs of lines are cut up one line at a time.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "LineReader.h"
#include "SearchModel.h"
#include "search/CatalogueReader.h"

namespace {

// Gives out its text in pieces whose sizes follow a repeating pattern, as a
// pipe or a slow disk may.
class PieceSource : public pindora::BlockSource {
public:
    PieceSource(std::string text, std::vector<std::size_t> pieces)
        : text_(std::move(text)), pieces_(std::move(pieces)) {}

    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t piece = pieces_[next_++ % pieces_.size()];
        const std::size_t n = std::min({size, piece, text_.size() - pos_});
        std::memcpy(buffer, text_.data() + pos_, n);
        pos_ += n;
        return n;
    }

private:
    std::string text_;
    std::vector<std::size_t> pieces_;
    std::size_t next_ = 0;
    std::size_t pos_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::size_t blockSize = input.ConsumeBool()
                                      ? input.ConsumeIntegralInRange<std::size_t>(1, 16)
                                      : input.ConsumeIntegralInRange<std::size_t>(1, 70000);
    std::vector<std::size_t> pieces;
    const int count = input.ConsumeIntegralInRange(1, 4);
    for (int i = 0; i < count; ++i)
        pieces.push_back(input.ConsumeIntegralInRange<std::size_t>(1, 300));
    const bool askTwice = input.ConsumeBool();  // Eof asked again before each line
    const std::string text = input.ConsumeRemainingBytesAsString();

    pindora::CatalogueReader reader(std::make_unique<PieceSource>(text, pieces), blockSize);
    pindora::test::LineReader lineReader(reader);
    std::vector<std::string> lines;
    while (!lineReader.Eof()) {
        if (askTwice && lineReader.Eof()) std::abort();
        lines.emplace_back(lineReader.ReadLine());
    }
    if (!lineReader.Eof()) std::abort();  // the end stays the end
    if (lines != pindora::test::ModelLines(text)) std::abort();
    return 0;
}
