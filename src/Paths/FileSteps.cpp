#include "Paths/FileSteps.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>

namespace pindora::FileSteps {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinks = 40;  // symbolic links followed before giving up, as the system does

std::error_code LastError() { return {errno, std::generic_category()}; }

}  // namespace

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

std::error_code OpenRegular(const std::string& path, UniqueFd& fd, struct stat& info) {
    fd = UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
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

std::error_code ReadAll(int fd, std::string& text) {
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return {};
        if (n < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

std::error_code LockWriters(const std::string& target, UniqueFd& lock) {
    const std::string lockName = target + ".lock";
    lock = UniqueFd(::open(lockName.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666));
    if (!lock) return LastError();
    while (::flock(lock.Get(), LOCK_EX) != 0) {
        if (errno != EINTR) {
            const std::error_code error = LastError();
            lock.Reset();
            return error;
        }
    }
    return {};
}

void SyncFolderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    const std::string name = folder.empty() ? std::string(".") : folder.string();
    const UniqueFd fd(::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd) ::fsync(fd.Get());
}

}  // namespace pindora::FileSteps
