#include "search/CatalogueReader.h"

#include <algorithm>

namespace pindora {
namespace {

constexpr char kCR = 13;
constexpr char kLF = 10;
constexpr char kEndOfData = 26;

}  // namespace

CatalogueReader::CatalogueReader(std::unique_ptr<BlockSource> source, std::size_t blockSize)
    : source_(std::move(source)), block_(std::max<std::size_t>(blockSize, 1)) {}

bool CatalogueReader::Fill() {
    pos_ = 0;
    len_ = source_->Read(block_.data(), block_.size());
    return len_ > 0;
}

bool CatalogueReader::Eof() {
    if (ended_) return true;
    if (pos_ == len_ && !Fill()) ended_ = true;
    else if (block_[pos_] == kEndOfData) ended_ = true;
    return ended_;
}

std::string_view CatalogueReader::ReadLine() {
    line_.clear();
    bool spans = false;  // whether the line is gathered in line_ or lies whole in the block
    for (;;) {
        if (ended_ || (pos_ == len_ && !Fill())) {
            ended_ = true;
            return line_;
        }
        const char* begin = block_.data() + pos_;
        const char* end = block_.data() + len_;
        const char* stop = std::find_if(begin, end, [](char c) { return c == kCR || c == kEndOfData; });
        std::string_view part(begin, static_cast<std::size_t>(stop - begin));
        pos_ += part.size();
        if (stop == end) {
            line_.append(part);
            spans = true;
            continue;
        }
        // The line ends in this block.
        auto finish = [&]() -> std::string_view {
            if (!spans) return part;
            line_.append(part);
            return line_;
        };
        if (*stop == kEndOfData) {
            ended_ = true;
            return finish();
        }
        ++pos_;  // the carriage return
        if (pos_ < len_) {
            if (block_[pos_] == kLF) ++pos_;
            return finish();
        }
        // The carriage return closed the block: keep the line before the next
        // block overwrites it, then look for the line feed there.
        line_.append(part);
        if (Fill() && block_[pos_] == kLF) ++pos_;
        return line_;
    }
}

}  // namespace pindora
