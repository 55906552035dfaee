// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "os/Files.h"

// The steps of Files.h that each system takes its own way (FilesLinux.cpp,
// FilesWindows.cpp), and the ones they share (Files.cpp). For this folder
// only.
namespace pindora::os {

// The longest pause between two tries of a lock.
inline constexpr std::chrono::milliseconds kRetryPause{20};

// Tries `attempt` again while it answers operation_would_block, until
// `until`; between two tries `pause` waits, at most the time it is given.
std::error_code RetryUntil(Clock::time_point until, const std::function<std::error_code()>& attempt,
                           const std::function<void(std::chrono::milliseconds)>& pause);

// Tries fresh names for a new file beside `target` ("<target>.new-" and six
// random letters or digits) with `take` until one was free (`take` fails
// with file_exists for a name taken); the name taken is left in `name`.
std::error_code TakeFreshName(const std::string& target, std::string& name,
                              const std::function<std::error_code(const std::string&)>& take);

// --- Each system's own ---------------------------------------------------------

// The names of the entries of a folder.
std::error_code FolderNames(const std::string& folder, std::vector<std::string>& names);
// Removes a file; a failure leaves it, unreported.
void RemoveFile(const std::string& path);
// Where the symbolic link `path` leads (its text taken relative to its own
// folder), or `isLink` false when it is no link.
std::error_code LinkTarget(const std::string& path, bool& isLink, std::string& next);

}  // namespace pindora::os
