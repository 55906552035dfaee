// SPDX-License-Identifier: MIT
#include "search/CatalogueReader.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace pindora {

CatalogueReader::CatalogueReader(std::unique_ptr<BlockSource> source, std::size_t blockSize)
    : source_(std::move(source)),
      blockSize_(std::max<std::size_t>(blockSize, 1)),
      buffer_(blockSize_) {}

// Reads after the bytes not yet handed out, which move to the front. When they
// fill the buffer (a line longer than it) the buffer doubles; once such a line
// is gone it shrinks back to a block. False at the physical end.
bool CatalogueReader::ReadMore() {
    const std::size_t keep = len_ - pos_;
    if (keep > 0 && pos_ > 0) std::memmove(buffer_.data(), buffer_.data() + pos_, keep);
    pos_ = 0;
    len_ = keep;
    if (keep == buffer_.size())
        buffer_.Resize(buffer_.size() * 2);
    else if (buffer_.size() > blockSize_ && keep <= blockSize_ / 2)
        buffer_.Resize(blockSize_);

    char* fresh = buffer_.data() + keep;
    const std::size_t got = source_->Read(fresh, buffer_.size() - keep);
    if (got == 0) return false;
    len_ = keep + got;
    // Nothing from the first byte 26 on is data: cut there, so that lines need
    // only look for carriage returns.
    if (const void* end = std::memchr(fresh, kEndOfData, got)) {
        len_ = static_cast<std::size_t>(static_cast<const char*>(end) - buffer_.data());
        cut_ = true;
    }
    // A line ended with the last byte of the previous read: a line feed here
    // belongs to its line end.
    if (skipLF_ && len_ > pos_) {
        skipLF_ = false;
        if (buffer_.data()[pos_] == kLF) ++pos_;
    }
    return true;
}

// Steps over the carriage return at pos_ and the line feed after it. When the
// carriage return is the last byte read, the line feed is looked for when the
// next bytes come.
void CatalogueReader::PassLineEnd() {
    ++pos_;
    if (pos_ < len_) {
        if (buffer_.data()[pos_] == kLF) ++pos_;
    } else {
        skipLF_ = true;
    }
}

bool CatalogueReader::ReadLines(std::string_view& lines) {
    std::size_t searched = 0;  // the first bytes of the unfinished line, known to hold no CR
    for (;;) {
        if (ended_) return false;
        const char* begin = buffer_.data() + pos_;
        const std::size_t size = len_ - pos_;
        if (const std::size_t cr = std::string_view(begin + searched, size - searched).rfind(kCR);
            cr != std::string_view::npos) {
            lines = std::string_view(begin, searched + cr + 1);
            pos_ += lines.size() - 1;
            PassLineEnd();
            return true;
        }
        // No line end: the rest is an unfinished line, unless the data ends
        // with it.
        searched = size;
        if (cut_ || !ReadMore()) {
            ended_ = true;
            lines = std::string_view(buffer_.data() + pos_, len_ - pos_);
            pos_ = len_;
            return !lines.empty();
        }
    }
}

}  // namespace pindora
