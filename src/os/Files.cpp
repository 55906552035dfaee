// SPDX-License-Identifier: MIT
// What the files' interface does the same on every system; the calls into the
// system are in FilesPosix.cpp and FilesWindows.cpp.
#include "os/Files.h"

#include <algorithm>
#include <random>
#include <utility>

#include "os/NewFileNames.h"

namespace pindora::os {
namespace {

constexpr std::string_view kNewInfix = ".new-";
constexpr std::string_view kNameChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kSuffixLength = 6;

}  // namespace

File::File(File&& other) noexcept : handle_(std::exchange(other.handle_, kNone)) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, kNone);
    }
    return *this;
}

File::~File() { Close(); }

File File::Adopt(std::intptr_t handle) {
    File file;
    file.handle_ = handle;
    return file;
}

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

std::string FreshName(const std::string& target) {
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, kNameChars.size() - 1);
    std::string name = target + std::string(kNewInfix);
    for (std::size_t i = 0; i < kSuffixLength; ++i) name += kNameChars[pick(device)];
    return name;
}

bool IsLeftover(std::string_view name, std::string_view targetName) {
    if (name.size() != targetName.size() + kNewInfix.size() + kSuffixLength) return false;
    if (!name.starts_with(targetName)) return false;
    name.remove_prefix(targetName.size());
    if (!name.starts_with(kNewInfix)) return false;
    name.remove_prefix(kNewInfix.size());
    return name.find_first_not_of(kNameChars) == std::string_view::npos;
}

}  // namespace pindora::os
