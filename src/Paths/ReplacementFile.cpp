#include "Paths/ReplacementFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <utility>

namespace pindora {

namespace {

constexpr int kAttempts = 100;  // names tried before giving up

std::error_code LastError() { return {errno, std::generic_category()}; }

std::string RandomSuffix() {
    static constexpr std::string_view kChars =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, kChars.size() - 1);
    std::string suffix(6, ' ');
    for (char& c : suffix) c = kChars[pick(device)];
    return suffix;
}

}  // namespace

std::optional<ReplacementFile> ReplacementFile::Beside(const std::string& target,
                                                       std::error_code& error) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string name = target + "." + RandomSuffix();
        UniqueFd fd(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd) {
            error.clear();
            return ReplacementFile(std::move(name), std::move(fd));
        }
        error = LastError();
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

ReplacementFile::ReplacementFile(std::string name, UniqueFd fd)
    : name_(std::move(name)), fd_(std::move(fd)) {}

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : name_(std::exchange(other.name_, std::string())), fd_(std::move(other.fd_)) {}

ReplacementFile::~ReplacementFile() {
    fd_.Reset();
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
    if (::fchmod(fd_.Get(), old.st_mode & 07777) != 0) return LastError();
    return {};
}

std::error_code ReplacementFile::Finish() {
    if (::fsync(fd_.Get()) != 0) return LastError();
    if (!fd_.Close()) return LastError();
    return {};
}

std::error_code ReplacementFile::Replace(const std::string& target) {
    if (fd_ || name_.empty()) {  // not finished, or already used
        return std::make_error_code(std::errc::bad_file_descriptor);
    }
    if (std::rename(name_.c_str(), target.c_str()) != 0) return LastError();
    name_.clear();
    return {};
}

}  // namespace pindora
