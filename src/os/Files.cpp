// SPDX-License-Identifier: MIT
// What the files' interface does the same on every system; the calls into the
// system are in FilesLinux.cpp and FilesWindows.cpp.
#include "os/Files.h"

#include <algorithm>
#include <random>
#include <utility>

#include "os/Folders.h"
#include "os/SystemFiles.h"

namespace pindora::os {
namespace {

constexpr std::string_view kNewInfix = ".new-";
constexpr std::string_view kNameChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kSuffixLength = 6;
constexpr int kNameAttempts = 100;  // fresh names tried for a new file
constexpr int kMaxLinks = 40;       // symbolic links followed before giving up, as the system does

std::string FreshName(const std::string& target) {
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, kNameChars.size() - 1);
    std::string name = target + std::string(kNewInfix);
    for (std::size_t i = 0; i < kSuffixLength; ++i) name += kNameChars[pick(device)];
    return name;
}

// Whether `name` is a new file once made for `targetName` (both without their
// folder), left behind by a save that never got to the replace.
bool IsLeftover(std::string_view name, std::string_view targetName) {
    if (name.size() != targetName.size() + kNewInfix.size() + kSuffixLength) return false;
    if (!name.starts_with(targetName)) return false;
    name.remove_prefix(targetName.size());
    if (!name.starts_with(kNewInfix)) return false;
    name.remove_prefix(kNewInfix.size());
    return name.find_first_not_of(kNameChars) == std::string_view::npos;
}

}  // namespace

std::string FolderOf(std::string_view path) {
    const std::size_t end = path.find_last_of(kFolderEnds);
    if (end == std::string_view::npos) return std::string(".") + kFolderSeparator;
    std::string folder(path.substr(0, end + 1));
    if (folder.back() == ':') folder += kFolderSeparator;  // a drive: its root folder
    return folder;
}

MappedBytes::MappedBytes(MappedBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedBytes& MappedBytes::operator=(MappedBytes&& other) noexcept {
    if (this != &other) {
        Unmap();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

MappedBytes::~MappedBytes() { Unmap(); }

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

std::error_code FollowLinks(const std::string& path, std::string& target) {
    std::string name = path;
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        bool isLink = false;
        std::string next;
        if (auto error = LinkTarget(name, isLink, next)) return error;
        if (!isLink) {
            target = std::move(name);
            return {};
        }
        name = std::move(next);
    }
    return std::make_error_code(std::errc::too_many_symbolic_link_levels);
}

std::error_code RetryUntil(Clock::time_point until, const std::function<std::error_code()>& attempt,
                           const std::function<void(std::chrono::milliseconds)>& pause) {
    for (;;) {
        const std::error_code error = attempt();
        if (error != std::errc::operation_would_block) return error;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0) return error;
        pause(std::min(left, kRetryPause));
    }
}

std::error_code TakeFreshName(const std::string& target, std::string& name,
                              const std::function<std::error_code(const std::string&)>& take) {
    std::error_code error;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = FreshName(target);
        error = take(name);
        if (error != std::errc::file_exists) return error;
    }
    return error;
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

NewFile::~NewFile() {
    file_.Close();  // an unnamed file goes with its last descriptor
    if (!name_.empty()) RemoveFile(name_);
}

void NewFile::SweepLeftovers(const std::string& target) {
    const std::string folder = FolderOf(target);
    const std::size_t cut = target.find_last_of(kFolderEnds);
    const std::string_view targetName =
        std::string_view(target).substr(cut == std::string::npos ? 0 : cut + 1);
    std::vector<std::string> names;
    if (FolderNames(folder, names)) return;
    for (const std::string& name : names) {
        if (IsLeftover(name, targetName)) RemoveFile(folder + name);
    }
}

}  // namespace pindora::os
