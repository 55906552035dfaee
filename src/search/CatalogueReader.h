// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "search/ReadBuffer.h"

namespace pindora {

// The bytes of the line rule below.
inline constexpr char kCR = 13;
inline constexpr char kLF = 10;
inline constexpr char kEndOfData = 26;

// Where the reader's bytes come from: a file, or in tests anything that can
// hand out bytes and fail on purpose.
class BlockSource {
public:
    virtual ~BlockSource() = default;
    // Fills up to `size` bytes; 0 means the physical end. Throws EInOutError.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

// Hands out the lines of a catalogue file, many at a time, reading it in large
// blocks so that at most one block and one line are in memory at a time.
//
// Line rule: a carriage return ends a line, and a line feed right after it is
// part of the line end; a line feed anywhere else is an ordinary byte. The
// first byte 26 ends the data wherever it stands. The physical end ends the
// last line without a line end. No length limit; byte 0 is ordinary.
//
// The reader reads only when it has no whole line left: after a line that
// ends with the last byte of a block, the line feed that may follow is looked
// for when the next line is asked for, not before.
class CatalogueReader {
public:
    // Large enough that reading costs few system calls, small enough to stay
    // in the processor's cache while it is searched, and below the size from
    // which the C library maps fresh pages for each allocation (128 KiB), which
    // cost more than a small catalogue's whole scan.
    static constexpr std::size_t kBlockSize = 120 * 1024;

    explicit CatalogueReader(std::unique_ptr<BlockSource> source,
                             std::size_t blockSize = kBlockSize);

    // The whole lines that follow, as the file holds them with their line
    // ends, up to and including the last carriage return read so far (the line
    // feed after it is skipped when it comes), or up to the end of the data.
    // The view never starts with the line feed of a line end. A line longer
    // than a block grows the buffer while it is held. False when the data has
    // ended. The view stays valid until the next call.
    bool ReadLines(std::string_view& lines);

private:
    bool ReadMore();
    void PassLineEnd();

    std::unique_ptr<BlockSource> source_;
    std::size_t blockSize_;
    ReadBuffer buffer_;
    std::size_t pos_ = 0;  // the bytes from pos_ to len_ are read and not yet handed out
    std::size_t len_ = 0;
    bool cut_ = false;  // the data ended at a byte 26: nothing more is read
    bool ended_ = false;
    bool skipLF_ = false;  // the last line ended with the last byte read: a line feed may follow
};

}  // namespace pindora
