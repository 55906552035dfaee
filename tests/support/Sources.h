// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "base/Exception.h"
#include "search/CatalogueReader.h"

namespace pindora::test {

// Hands out a fixed text, then fails with an I/O error once `failAfter` bytes
// have gone (never when failAfter is npos).
class MemorySource : public BlockSource {
public:
    explicit MemorySource(std::string text, std::size_t failAfter = std::string::npos,
                          int errorCode = 30)
        : text_(std::move(text)), failAfter_(failAfter), errorCode_(errorCode) {}

    std::size_t Read(char* buffer, std::size_t size) override {
        if (pos_ >= failAfter_) throw EInOutError(errorCode_);
        const std::size_t n = std::min({size, text_.size() - pos_, failAfter_ - pos_});
        std::memcpy(buffer, text_.data() + pos_, n);
        pos_ += n;
        return n;
    }

private:
    std::string text_;
    std::size_t failAfter_;
    int errorCode_;
    std::size_t pos_ = 0;
};

inline CatalogueReader ReaderOf(std::string text, std::size_t blockSize) {
    return CatalogueReader(std::make_unique<MemorySource>(std::move(text)), blockSize);
}

}  // namespace pindora::test
