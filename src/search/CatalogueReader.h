#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pindora {

// Where the reader's bytes come from: a file, or in tests anything that can
// hand out bytes and fail on purpose.
class BlockSource {
public:
    virtual ~BlockSource() = default;
    // Fills up to `size` bytes; 0 means the physical end. Throws EInOutError.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

// Hands out the lines of a catalogue file, reading it in fixed blocks so that
// at most one block and one line are in memory at a time.
//
// Line rule: a carriage return ends a line, and a line feed right after it is
// part of the line end; a line feed anywhere else is an ordinary byte. The
// first byte 26 ends the data wherever it stands. The physical end ends the
// last line without a line end. No length limit; byte 0 is ordinary.
class CatalogueReader {
public:
    static constexpr std::size_t kBlockSize = 64 * 1024;

    explicit CatalogueReader(std::unique_ptr<BlockSource> source,
                             std::size_t blockSize = kBlockSize);

    // True at the physical end and at the first byte 26.
    bool Eof();

    // The next line without its line end. The view stays valid until the next
    // call of Eof or ReadLine.
    std::string_view ReadLine();

private:
    bool Fill();

    std::unique_ptr<BlockSource> source_;
    std::vector<char> block_;
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
    bool cut_ = false;    // the block was cut at the first byte 26: no data after it
    bool ended_ = false;
    std::string line_;  // a line that spans blocks is gathered here
};

}  // namespace pindora
