// SPDX-License-Identifier: MIT
#include "Paths/ReplacementFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <utility>

#include "Paths/FileSteps.h"

namespace pindora {

namespace {

namespace fs = std::filesystem;

constexpr int kAttempts = 100;  // names tried before giving up
constexpr std::string_view kNamed = ".new-";
constexpr std::string_view kChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kSuffixLength = 6;

using FileSteps::FolderOf;
using FileSteps::LastError;

std::string RandomSuffix() {
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, kChars.size() - 1);
    std::string suffix(kSuffixLength, ' ');
    for (char& c : suffix) c = kChars[pick(device)];
    return suffix;
}

// Whether a file name is one of ours beside target: "<target>.new-XXXXXX".
bool IsNamedReplacement(std::string_view name, std::string_view targetName) {
    if (name.size() != targetName.size() + kNamed.size() + kSuffixLength) return false;
    if (!name.starts_with(targetName)) return false;
    name.remove_prefix(targetName.size());
    if (!name.starts_with(kNamed)) return false;
    name.remove_prefix(kNamed.size());
    return name.find_first_not_of(kChars) == std::string_view::npos;
}

// Tries fresh names "<target>.new-XXXXXX" with `take` until one was not taken
// yet (`take` gives EEXIST for a name taken); the name it took is left in
// `name`.
template <typename Take>
std::error_code TakeFreshName(const std::string& target, std::string& name, Take take) {
    std::error_code error;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        name = target + std::string(kNamed) + RandomSuffix();
        error = take(name);
        if (error != std::errc::file_exists) return error;
    }
    return error;
}

// Gives an unnamed file the name `name`; EEXIST when the name is taken.
std::error_code LinkUnnamed(int fd, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return {};
    return LastError();
}

}  // namespace

std::optional<ReplacementFile> ReplacementFile::Beside(const std::string& target, mode_t mode,
                                                       std::error_code& error, Kind kind) {
    // An unnamed file is named through /proc in the end; without it, or
    // where the file system has no unnamed files, the file is named now.
    if (kind == Kind::Unnamed && ::access("/proc/self/fd", X_OK) == 0) {
        UniqueFd fd(::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
        if (fd) {
            error.clear();
            return ReplacementFile(std::string(), std::move(fd));
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            error = LastError();
            return std::nullopt;
        }
    }
    std::string name;
    UniqueFd fd;
    error = TakeFreshName(target, name, [&](const std::string& fresh) {
        fd = UniqueFd(::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        return fd ? std::error_code() : LastError();
    });
    if (error) return std::nullopt;
    return ReplacementFile(std::move(name), std::move(fd));
}

void ReplacementFile::SweepStale(const std::string& target) {
    const std::string folder = FolderOf(target);
    const std::string targetName = fs::path(target).filename().string();
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (IsNamedReplacement(it->path().filename().string(), targetName)) {
            ::unlink(it->path().c_str());
        }
    }
}

ReplacementFile::ReplacementFile(std::string name, UniqueFd fd)
    : name_(std::move(name)), fd_(std::move(fd)) {}

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : name_(std::exchange(other.name_, std::string())), fd_(std::move(other.fd_)) {}

ReplacementFile::~ReplacementFile() {
    fd_.Reset();  // an unnamed file goes with its last descriptor
    if (!name_.empty()) ::unlink(name_.c_str());
}

std::error_code ReplacementFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_.Get(), bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

std::error_code ReplacementFile::TakeOver(const struct stat& old) {
    struct stat now {};
    if (::fstat(fd_.Get(), &now) != 0) return LastError();
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
        // Only the superuser may give a file away; anybody else keeps it.
        if (::fchown(fd_.Get(), old.st_uid, old.st_gid) != 0) {
            // The file stays ours, which is what a new file would be anyway.
        }
    }
    return SetMode(old.st_mode & 07777);
}

std::error_code ReplacementFile::SetMode(mode_t mode) {
    if (::fchmod(fd_.Get(), mode) != 0) return LastError();
    return {};
}

std::error_code ReplacementFile::Finish() {
    if (::fsync(fd_.Get()) != 0) return LastError();
    return {};
}

std::error_code ReplacementFile::Replace(const std::string& target) {
    if (!fd_) return std::make_error_code(std::errc::bad_file_descriptor);
    if (name_.empty()) {
        // Named only now, for the moment until the rename; a writer killed in
        // between leaves it for the next one to sweep away.
        std::string name;
        if (auto error = TakeFreshName(target, name, [&](const std::string& fresh) {
                return LinkUnnamed(fd_.Get(), fresh);
            }))
            return error;
        name_ = std::move(name);
    }
    if (!fd_.Close()) return LastError();  // a delayed write error
    if (std::rename(name_.c_str(), target.c_str()) != 0) return LastError();
    name_.clear();
    return {};
}

}  // namespace pindora
