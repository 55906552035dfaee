#include "search/CatalogueReader.h"

#include <algorithm>
#include <cstring>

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
    // Nothing from the first byte 26 on is data: cut the block there, so that
    // lines need only look for carriage returns.
    if (const void* end = std::memchr(block_.data(), kEndOfData, len_)) {
        len_ = static_cast<std::size_t>(static_cast<const char*>(end) - block_.data());
        cut_ = true;
    }
    return len_ > 0;
}

bool CatalogueReader::Eof() {
    if (!ended_ && pos_ == len_ && (cut_ || !Fill())) ended_ = true;
    return ended_;
}

std::string_view CatalogueReader::ReadLine() {
    line_.clear();
    bool spans = false;  // whether the line is gathered in line_ or lies whole in the block
    for (;;) {
        if (ended_ || (pos_ == len_ && (cut_ || !Fill()))) {
            ended_ = true;
            return line_;
        }
        const char* begin = block_.data() + pos_;
        const auto* cr = static_cast<const char*>(std::memchr(begin, kCR, len_ - pos_));
        std::string_view part(begin, cr ? static_cast<std::size_t>(cr - begin) : len_ - pos_);
        pos_ += part.size();
        if (!cr) {
            line_.append(part);
            spans = true;
            if (cut_) {  // the data ends within this line
                ended_ = true;
                return line_;
            }
            continue;
        }
        // The line ends in this block.
        ++pos_;  // the carriage return
        if (pos_ < len_) {
            if (block_[pos_] == kLF) ++pos_;
            if (!spans) return part;
            line_.append(part);
            return line_;
        }
        // The carriage return closed the block: keep the line before the next
        // block overwrites it, then look for the line feed there.
        line_.append(part);
        if (!cut_ && Fill() && block_[pos_] == kLF) ++pos_;
        return line_;
    }
}

}  // namespace pindora
