// SPDX-License-Identifier: MIT
// What the files' interface does the same on every system; the calls into the
// system are in FilesPosix.cpp and FilesWindows.cpp.
#include "os/Files.h"

#include <algorithm>
#include <utility>

namespace pindora::os {

File::File(File&& other) noexcept : handle_(std::exchange(other.handle_, kNone)) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, kNone);
    }
    return *this;
}

File::~File() { Close(); }

std::error_code ReadUpTo(File& file, std::size_t limit, std::string& text) {
    char buffer[16384];
    while (limit > 0) {
        std::size_t got = 0;
        if (auto error = Read(file, buffer, std::min(sizeof buffer, limit), got)) return error;
        if (got == 0) return {};
        text.append(buffer, got);
        limit -= got;
    }
    return {};
}

NewFile::NewFile(NewFile&& other) noexcept
    : name_(std::exchange(other.name_, std::string())), file_(std::move(other.file_)) {}

NewFile& NewFile::operator=(NewFile&& other) noexcept {
    if (this != &other) {
        NewFile discarded(std::move(*this));  // removed as it goes
        name_ = std::exchange(other.name_, std::string());
        file_ = std::move(other.file_);
    }
    return *this;
}

}  // namespace pindora::os
