// SPDX-License-Identifier: MIT
#pragma once

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <system_error>

#include "Paths/UniqueFd.h"

// The steps of reading and rewriting a settings file, each telling why it
// failed: an empty error code means it succeeded.
namespace pindora::FileSteps {

using Clock = std::chrono::steady_clock;

// The failure errno holds now.
inline std::error_code LastError() { return {errno, std::generic_category()}; }

// Whether two descriptions are of one and the same file.
inline bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The folder a file name stands in ("." for a bare name).
std::string FolderOf(const std::string& path);

// The file a name finally leads to through any symbolic links, so that a write
// replaces that file and a link stays a link. ELOOP for a loop of links.
std::error_code FollowLinks(const std::string& name, std::string& target);

// Creates a folder and any missing folders above it, each readable by its
// owner only (0700): a configuration folder is nobody else's business.
// Folders that are there already stay as they are.
std::error_code CreateFolders(const std::string& path);

// Opens an existing regular file for reading and tells what it is; EINVAL for
// anything but a regular file. Never waits, also not for a pipe. `createFlag`
// O_CREAT creates a missing file (0666 less the umask).
std::error_code OpenRegular(const std::string& path, UniqueFd& fd, struct stat& info,
                            int createFlag = 0);

// Appends what is left to read from fd to text, at most `limit` bytes: the
// length the file had when it was opened, so that a file that says it is
// small and never ends (some of /proc) cannot fill the memory.
std::error_code ReadAll(int fd, std::size_t limit, std::string& text);

// Takes the exclusive lock of fd, trying until `until` at the latest;
// EWOULDBLOCK when another holds it all that time.
std::error_code LockWithin(int fd, Clock::time_point until);

// Takes the exclusive lock of the writers of one file (on "<target>.lock", a
// regular file, created when missing), waiting until `until` at the latest
// for the writer that holds it; the lock goes with the descriptor.
std::error_code LockWriters(const std::string& target, UniqueFd& lock, Clock::time_point until);

// Opens an existing regular file for reading, like OpenRegular, and takes its
// own exclusive lock, waiting until `until` at the latest. When the file was
// replaced while we waited, the new one is opened and locked instead, so that
// the lock held is always on the file the name stands for. `info` tells what
// the file is once it is locked.
std::error_code OpenLocked(const std::string& path, UniqueFd& fd, struct stat& info,
                           Clock::time_point until);

// The permission bits a new file gets: 0666 less the umask.
mode_t NewFileMode();

// Makes what has been renamed in a file's folder last through a crash; where
// the system cannot, the new file is there all the same.
void SyncFolderOf(const std::string& path);

}  // namespace pindora::FileSteps
