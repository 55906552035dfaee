// SPDX-License-Identifier: MIT
// The calls of os/Files.h into Linux.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

#include "os/Files.h"
#include "os/SystemFiles.h"

namespace pindora::os {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

int Fd(const File& file) { return static_cast<int>(file.Native()); }

FileInfo InfoFrom(const struct stat& st) {
    FileInfo info;
    info.kind = S_ISREG(st.st_mode)   ? FileKind::Regular
                : S_ISDIR(st.st_mode) ? FileKind::Folder
                                      : FileKind::Other;
    info.size = static_cast<std::uint64_t>(st.st_size);
    info.id = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    return info;
}

// 0666 less the umask, which can be read without being changed only from the
// process's status; where that is not to be had, 0600.
mode_t NewFileMode() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("Umask:")) {
            char* end = nullptr;
            const unsigned long mask = std::strtoul(line.c_str() + 6, &end, 8);
            if (end != line.c_str() + 6) return 0666 & ~static_cast<mode_t>(mask);
        }
    }
    return 0600;
}

}  // namespace

// --- File -------------------------------------------------------------------

std::error_code File::Close() {
    if (handle_ == kNone) return {};
    if (::close(static_cast<int>(std::exchange(handle_, kNone))) != 0) return LastError();
    return {};
}

// --- Opening, reading, writing, locking ---------------------------------------

std::error_code OpenRegular(const std::string& path, Access access, IfMissing ifMissing, File& file,
                            FileInfo& info) {
    // Not blocking on the open, so that a pipe named like the file cannot
    // hold the program before its type has been looked at. (A regular file
    // takes no notice of O_NONBLOCK afterwards.)
    int flags =
        (access == Access::ReadWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (ifMissing == IfMissing::Create) flags |= O_CREAT;
    file = File::Adopt(::open(path.c_str(), flags, 0666));
    if (!file) return LastError();
    struct stat st {};
    std::error_code error;
    if (::fstat(Fd(file), &st) != 0) {
        error = LastError();
    } else {
        info = InfoFrom(st);
        if (info.kind == FileKind::Folder) error = std::make_error_code(std::errc::is_a_directory);
        if (info.kind == FileKind::Other) error = std::make_error_code(std::errc::invalid_argument);
    }
    if (error) file.Close();
    return error;
}

std::error_code InfoOf(const std::string& path, FileInfo& info) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return LastError();
    info = InfoFrom(st);
    return {};
}

std::error_code Read(File& file, char* buffer, std::size_t size, std::size_t& got) {
    for (;;) {
        const ssize_t n = ::read(Fd(file), buffer, size);
        if (n >= 0) {
            got = static_cast<std::size_t>(n);
            return {};
        }
        if (errno != EINTR) return LastError();
    }
}

std::error_code WriteAt(File& file, std::uint64_t offset, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n =
            ::pwrite(Fd(file), bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += static_cast<std::uint64_t>(n);
    }
    return {};
}

std::error_code Truncate(File& file, std::uint64_t size) {
    if (::ftruncate(Fd(file), static_cast<off_t>(size)) != 0) return LastError();
    return {};
}

std::error_code Flush(File& file) {
    if (::fsync(Fd(file)) != 0) return LastError();
    return {};
}

std::error_code LockExclusive(File& file, Clock::time_point until) {
    const auto attempt = [&file] {
        if (::flock(Fd(file), LOCK_EX | LOCK_NB) == 0) return std::error_code();
        if (errno == EWOULDBLOCK || errno == EINTR)
            return std::make_error_code(std::errc::operation_would_block);
        return LastError();
    };
    if (const std::error_code error = attempt(); error != std::errc::operation_would_block)
        return error;  // mostly nobody holds it
    // Woken whenever somebody closes the file, as a holder letting go of the
    // lock does, so that we try again at once: a program that saves without
    // a pause then cannot keep us out for long. A lock let go some other way
    // is found by trying again now and then.
    File watch = File::Adopt(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
    const std::string self = "/proc/self/fd/" + std::to_string(Fd(file));
    if (watch && ::inotify_add_watch(Fd(watch), self.c_str(), IN_CLOSE) < 0) watch.Close();
    return RetryUntil(until, attempt, [&watch](std::chrono::milliseconds most) {
        pollfd ready{Fd(watch), POLLIN, 0};
        if (::poll(&ready, watch ? 1 : 0, static_cast<int>(most.count())) > 0) {
            alignas(inotify_event) char events[4096];
            while (::read(Fd(watch), events, sizeof events) > 0) {
            }
        }
    });
}

std::error_code TryLockShared(File& file) {
    if (::flock(Fd(file), LOCK_SH | LOCK_NB) == 0) return {};
    if (errno == EWOULDBLOCK) return std::make_error_code(std::errc::operation_would_block);
    return LastError();
}

// --- Mapping --------------------------------------------------------------------

std::error_code MappedBytes::Map(const File& file, std::size_t size, MappedBytes& out) {
    out = MappedBytes();
    if (size == 0) return {};
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, Fd(file), 0);
    if (data == MAP_FAILED) return LastError();
    out.view_ = {static_cast<const char*>(data), Unmap{size}};
    return {};
}

void MappedBytes::Unmap::operator()(const char* data) const {
    ::munmap(const_cast<char*>(data), size);
}

// --- Folders and names -----------------------------------------------------------

std::filesystem::path FsPath(const std::string& path) { return path; }
std::string Utf8(const std::filesystem::path& path) { return path.string(); }

std::error_code MakeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) != 0) return LastError();
    return {};
}

std::string FullName(const std::string& path) {
    if (path.starts_with('/')) return path;
    const std::unique_ptr<char, void (*)(void*)> here(::getcwd(nullptr, 0), std::free);
    return here ? Join(here.get(), path) : path;
}

// --- The new file of a save --------------------------------------------------------------------

std::error_code CreateNewFile(const std::string& target, const File* replaced, NewFile& out) {
    mode_t mode = 0600;
    if (struct stat st{}; replaced && ::fstat(Fd(*replaced), &st) == 0) mode &= st.st_mode;
    // An unnamed file is named through /proc in the end; without it, or
    // where the file system has no unnamed files, the file is named now.
    if (::access("/proc/self/fd", X_OK) == 0) {
        out.file =
            File::Adopt(::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
        if (out.file) return {};
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return LastError();
    }
    std::string name;
    const std::error_code error = TakeFreshName(target, name, [&](const std::string& fresh) {
        out.file =
            File::Adopt(::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        return out.file ? std::error_code() : LastError();
    });
    if (!error) out.name = name;
    return error;
}

std::error_code ReplaceWith(NewFile& fresh, const File* replaced, const std::string& target) {
    mode_t mode = NewFileMode();
    if (replaced) {
        struct stat old {};
        struct stat now {};
        if (::fstat(Fd(*replaced), &old) != 0 || ::fstat(Fd(fresh.file), &now) != 0)
            return LastError();
        // Only the superuser may give a file away; anybody else keeps it,
        // which is what a new file would be anyway.
        if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
            ::fchown(Fd(fresh.file), old.st_uid, old.st_gid) != 0) {
        }
        mode = old.st_mode & 07777;
    }
    if (::fchmod(Fd(fresh.file), mode) != 0) return LastError();
    if (auto error = Flush(fresh.file)) return error;
    if (fresh.name.empty()) {
        // Named only now, for the moment until the rename; a program killed
        // in between leaves it for the next save to sweep away.
        const std::string self = "/proc/self/fd/" + std::to_string(Fd(fresh.file));
        std::string name;
        if (auto error = TakeFreshName(target, name, [&](const std::string& free) {
                return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, free.c_str(),
                                AT_SYMLINK_FOLLOW) == 0
                           ? std::error_code()
                           : LastError();
            }))
            return error;
        fresh.name = name;
    }
    if (auto error = fresh.file.Close()) return error;  // a delayed write error
    if (std::rename(fresh.name.c_str(), target.c_str()) != 0) return LastError();
    fresh.name.clear();
    // The rename lasts through a crash once the folder is on the disk too;
    // where that cannot be done, the new file is there all the same.
    File folder = File::Adopt(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder) ::fsync(Fd(folder));
    return {};
}

}  // namespace pindora::os
