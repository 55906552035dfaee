/*
 * Runs the chosen scan over bytes already in memory: a source hands them to the reader piece by
 * piece, and matching lines collect in a list that becomes the result.
 */
#include "search/ScanBytes.h"

#include <algorithm>
#include <cstring>

#include "search/BlockScan.h"
#include "search/LineScan.h"

namespace pindora {
namespace {

class BytesSource : public BlockSource {
public:
    explicit BytesSource(std::string_view bytes) : rest_(bytes) {}
    // Each call goes on where the last one ended: 10 bytes read with size 4 give 4, 4, 2, then 0.
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t n = std::min(size, rest_.size());
        std::memcpy(buffer, rest_.data(), n);
        rest_.remove_prefix(n);
        return n;
    }

private:
    // Only a view: the caller's bytes must outlive the reader.
    std::string_view rest_;
};

class Lines : public ResultList {
public:
    std::vector<std::string> lines;
    void Clear() override { lines.clear(); }
    int Count() const override { return static_cast<int>(lines.size()); }
    void Append(std::string_view line) override { lines.emplace_back(line); }
};

}  // namespace

std::vector<std::string> ScanBytes(ScanMethod method, std::string_view catalogue,
                                   const WordList& words, bool caseSensitive, int cap,
                                   std::size_t blockSize) {
    CatalogueReader reader(std::make_unique<BytesSource>(catalogue), blockSize);
    Lines results;
    if (method == ScanMethod::LineByLine)
        ScanLineByLine(reader, words, caseSensitive, results, cap);
    else
        ScanBlocks(reader, words, caseSensitive, results, cap);
    // A member of a local is not moved implicitly; without std::move the vector would be copied.
    return std::move(results.lines);
}

}  // namespace pindora
