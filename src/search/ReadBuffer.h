// SPDX-License-Identifier: MIT
#pragma once

#include <cstdlib>
#include <memory>
#include <new>

namespace pindora {

// The bytes a catalogue reader reads into. Unlike a vector it neither clears
// the bytes it gains nor copies a large block when it grows: realloc moves
// such a block by remapping its pages, so a very long line costs about its own
// length in memory.
class ReadBuffer {
public:
    explicit ReadBuffer(std::size_t size) { Resize(size); }

    char* data() { return data_.get(); }
    const char* data() const { return data_.get(); }
    std::size_t size() const { return size_; }

    // Keeps the first bytes up to the smaller of the two sizes. Throws
    // std::bad_alloc and stays as it was when the memory is not there.
    void Resize(std::size_t size) {
        void* moved = std::realloc(data_.get(), size);
        if (!moved) throw std::bad_alloc();
        static_cast<void>(data_.release());
        data_.reset(static_cast<char*>(moved));
        size_ = size;
    }

private:
    struct Free {
        void operator()(char* bytes) const { std::free(bytes); }
    };
    std::unique_ptr<char, Free> data_;
    std::size_t size_ = 0;
};

}  // namespace pindora
