// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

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

// The new file of a save (Files.h, SaveFile), removed as it goes unless it
// has replaced its target. `name` is empty while it has none.
struct NewFile {
    std::string name;
    File file;
    NewFile() = default;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile();
};

// Tries fresh names for a new file beside `target` ("<target>.new-" and six
// random letters or digits) with `take` until one was free (`take` fails
// with file_exists for a name taken); the name taken is left in `name`.
std::error_code TakeFreshName(const std::string& target, std::string& name,
                              const std::function<std::error_code(const std::string&)>& take);

// --- Each system's own ---------------------------------------------------------

// A name as the standard library's file system takes it, and back.
std::filesystem::path FsPath(const std::string& path);
std::string Utf8(const std::filesystem::path& path);

// Writes all of `bytes` at `offset` (where the file's current place is
// afterwards is not told: the save reads no more).
std::error_code WriteAt(File& file, std::uint64_t offset, std::string_view bytes);
// Cuts the file to `size` bytes.
std::error_code Truncate(File& file, std::uint64_t size);
// Puts what was written on the disk.
std::error_code Flush(File& file);

// Makes one folder, private (see SaveFile); file_exists when the name is
// taken.
std::error_code MakeFolder(const std::string& path);

// Creates the new file beside `target`, private; `replaced` is the file it
// is to replace (open), or nullptr when there is none yet.
std::error_code CreateNewFile(const std::string& target, const File* replaced, NewFile& out);
// Gives the written file the permissions of `replaced` (or with nullptr
// those of a new file) and, where the system lets us, its owner, puts its
// text on the disk, and moves it over `target` in one step (naming it first
// when it has none yet); afterwards there is nothing left to remove.
std::error_code ReplaceWith(NewFile& file, const File* replaced, const std::string& target);

}  // namespace pindora::os
