// SPDX-License-Identifier: MIT
#include "Paths/FileSteps.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <utility>

namespace pindora::FileSteps {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinks = 40;  // symbolic links followed before giving up, as the system does

}  // namespace

std::string FolderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

std::error_code FollowLinks(const std::string& name, std::string& target) {
    fs::path path(name);
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error))) {
            target = path.string();
            return {};
        }
        fs::path next = fs::read_symlink(path, error);
        if (error) return error;
        path = next.is_absolute() ? std::move(next) : path.parent_path() / next;
    }
    return std::make_error_code(std::errc::too_many_symbolic_link_levels);
}

std::error_code CreateFolders(const std::string& path) {
    fs::path sofar;
    for (const fs::path& part : fs::path(path)) {
        sofar /= part;
        if (part == sofar.root_path() || part.empty()) continue;
        if (::mkdir(sofar.c_str(), 0700) != 0 && errno != EEXIST) return LastError();
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return LastError();
    if (!S_ISDIR(info.st_mode)) return std::make_error_code(std::errc::not_a_directory);
    return {};
}

std::error_code OpenRegular(const std::string& path, UniqueFd& fd, struct stat& info,
                            int createFlag) {
    fd = UniqueFd(
        ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | createFlag, 0666));
    if (!fd) return LastError();
    std::error_code error;
    if (::fstat(fd.Get(), &info) != 0) {
        error = LastError();
    } else if (!S_ISREG(info.st_mode)) {
        error = std::make_error_code(std::errc::invalid_argument);
    }
    if (error) fd.Reset();
    return error;
}

std::error_code ReadAll(int fd, std::size_t limit, std::string& text) {
    char buffer[16384];
    while (limit > 0) {
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit));
        if (n == 0) return {};
        if (n < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        text.append(buffer, static_cast<std::size_t>(n));
        limit -= static_cast<std::size_t>(n);
    }
    return {};
}

std::error_code LockWithin(int fd, Clock::time_point until) {
    // Mostly nobody holds it.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return {};
    // Woken whenever somebody closes the file, as a holder that lets go of
    // the lock does, so that we try again at once, as a waiter in the
    // system's own queue would: a writer that writes without a pause then
    // cannot keep us out for long. A lock let go some other way is found by
    // trying again now and then.
    UniqueFd watch(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (watch && ::inotify_add_watch(watch.Get(), self.c_str(), IN_CLOSE) < 0) watch.Reset();
    const auto pause = watch ? std::chrono::milliseconds(50) : std::chrono::milliseconds(5);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return {};
        if (errno != EWOULDBLOCK && errno != EINTR) return LastError();
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0) return std::make_error_code(std::errc::operation_would_block);
        const auto timeout = std::min(left, pause);
        if (!watch) {
            std::this_thread::sleep_for(timeout);
            continue;
        }
        pollfd ready{watch.Get(), POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(timeout.count())) > 0) {
            alignas(inotify_event) char events[4096];
            while (::read(watch.Get(), events, sizeof events) > 0) {
            }
        }
    }
}

std::error_code LockWriters(const std::string& target, UniqueFd& lock, Clock::time_point until) {
    // Not waiting on the open either: a pipe named like the lock would
    // otherwise hold the program for good.
    struct stat info {};
    if (auto error = OpenRegular(target + ".lock", lock, info, O_CREAT)) return error;
    if (auto error = LockWithin(lock.Get(), until)) {
        lock.Reset();
        return error;
    }
    return {};
}

std::error_code OpenLocked(const std::string& path, UniqueFd& fd, struct stat& info,
                           Clock::time_point until) {
    for (;;) {
        if (auto error = OpenRegular(path, fd, info)) return error;
        if (auto error = LockWithin(fd.Get(), until)) {
            fd.Reset();
            return error;
        }
        struct stat now {};
        if (::stat(path.c_str(), &now) == 0 && SameFile(now, info)) {
            info = now;
            return {};
        }
        fd.Reset();  // replaced while we waited: lock the new one
        if (Clock::now() >= until) return std::make_error_code(std::errc::operation_would_block);
    }
}

mode_t NewFileMode() {
    // The umask can be read without being changed only from the process's
    // status; where that is not to be had, the new file stays private.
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

void SyncFolderOf(const std::string& path) {
    const UniqueFd fd(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd) ::fsync(fd.Get());
}

}  // namespace pindora::FileSteps
