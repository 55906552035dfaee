#pragma once

#include <sys/stat.h>

#include <string>
#include <system_error>

#include "Paths/UniqueFd.h"

// The steps of reading and rewriting a settings file, each telling why it
// failed: an empty error code means it succeeded.
namespace pindora::FileSteps {

// The file a name finally leads to through any symbolic links, so that a write
// replaces that file and a link stays a link. ELOOP for a loop of links.
std::error_code FollowLinks(const std::string& name, std::string& target);

// Opens an existing regular file for reading and tells what it is; EINVAL for
// anything but a regular file.
std::error_code OpenRegular(const std::string& path, UniqueFd& fd, struct stat& info);

// Appends everything left to read from fd to text.
std::error_code ReadAll(int fd, std::string& text);

// Takes the exclusive lock of the writers of one file (on "<target>.lock"),
// waiting for the writer that holds it; the lock goes with the descriptor.
std::error_code LockWriters(const std::string& target, UniqueFd& lock);

// Makes what has been renamed in a file's folder last through a crash; where
// the system cannot, the new file is there all the same.
void SyncFolderOf(const std::string& path);

}  // namespace pindora::FileSteps
