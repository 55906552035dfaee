// SPDX-License-Identifier: MIT
// What the files' interface does the same on every system, the save among it;
// the calls into the system are in FilesLinux.cpp and FilesWindows.cpp.
#include "os/Files.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <utility>

#include "os/SystemFiles.h"

namespace pindora::os {
namespace {

constexpr std::string_view kNewInfix = ".new-";
constexpr std::string_view kNameChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// FreshName builds names from these constants and IsLeftover recognises them by the same ones, so
// a change here also changes which files a sweep removes.
constexpr std::size_t kSuffixLength = 6;
constexpr int kNameAttempts = 100;  // fresh names tried for a new file
constexpr int kMaxLinks = 40;       // symbolic links followed before giving up, as the system does

namespace fs = std::filesystem;

bool EndsFolder(char c) { return kFolderEnds.find(c) != std::string_view::npos; }

std::string FreshName(const std::string& target) {
    std::random_device device;
    // Both bounds are inclusive, hence the last index and not the size.
    std::uniform_int_distribution<std::size_t> pick(0, kNameChars.size() - 1);
    std::string name = target + std::string(kNewInfix);
    for (std::size_t i = 0; i < kSuffixLength; ++i) name += kNameChars[pick(device)];
    return name;
}

// Whether the system refused a step for want of permission.
bool Denied(const std::error_code& error) { return error == std::errc::permission_denied; }

// Whether `name` is a new file once made for `targetName` (both without their
// folder), left behind by a save that never got to the replace.
bool IsLeftover(std::string_view name, std::string_view targetName) {
    return name.size() == targetName.size() + kNewInfix.size() + kSuffixLength &&
           name.starts_with(targetName) && name.substr(targetName.size()).starts_with(kNewInfix) &&
           name.substr(name.size() - kSuffixLength).find_first_not_of(kNameChars) ==
               std::string_view::npos;
}

void RemoveFile(const fs::path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

// Removes what programs killed during a save left beside target. Only under
// the writers' lock, so that nothing of another save in progress goes.
void SweepLeftovers(const std::string& target) {
    const std::string targetName = Utf8(FsPath(target).filename());
    std::error_code error;
    for (fs::directory_iterator it(FsPath(FolderOf(target)), error), end; !error && it != end;
         it.increment(error)) {
        if (IsLeftover(Utf8(it->path().filename()), targetName)) RemoveFile(it->path());
    }
}

// Each folder on the way, from the top. A folder that cannot be made is no
// failure when it is there all the same (the share of a network name).
std::error_code CreateFolders(const std::string& folder) {
    std::error_code failed;
    fs::path sofar;
    for (const fs::path& part : FsPath(folder)) {
        if (part.empty()) continue;  // after a closing separator
        sofar /= part;
        if (sofar == sofar.root_path()) continue;  // "/", "C:\\", a network name
        const std::error_code error = MakeFolder(Utf8(sofar));
        if (error && error != std::errc::file_exists && !failed) failed = error;
    }
    FileInfo info;
    if (auto error = InfoOf(Utf8(sofar), info)) return failed ? failed : error;
    if (info.kind != FileKind::Folder) return std::make_error_code(std::errc::not_a_directory);
    return {};
}

// The file a name finally leads to through any symbolic links (the name
// itself when it is no link), a link's text taken relative to its folder.
std::error_code FollowLinks(const std::string& path, std::string& target) {
    std::string name = path;
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(FsPath(name), error))) {
            target = std::move(name);
            return {};
        }
        const fs::path next = fs::read_symlink(FsPath(name), error);
        if (error) return error;
        name = next.is_absolute() ? Utf8(next) : Join(FolderOf(name), Utf8(next));
    }
    return std::make_error_code(std::errc::too_many_symbolic_link_levels);
}

// Opens the file for writing and takes its own lock, which keeps out every
// other save, waiting until `until` at the latest. When the file was replaced
// while we waited, the new one is opened and locked instead. `info` tells
// what it is once it is ours.
std::error_code OpenLocked(const std::string& target, File& file, FileInfo& info,
                           Clock::time_point until) {
    for (;;) {
        if (auto error = OpenRegular(target, Access::ReadWrite, IfMissing::Fail, file, info))
            return error;
        if (auto error = LockExclusive(file, until)) return error;
        FileInfo now;
        if (!InfoOf(target, now) && now.id == info.id) {
            info = now;  // its length now that it is ours
            return {};
        }
        file.Close();  // replaced while we waited: lock the new one
        if (Clock::now() >= until) return std::make_error_code(std::errc::operation_would_block);
    }
}

// From the first byte that changes, which keeps the time in which a reader
// could see part of the change short.
std::error_code RewriteInPlace(File& file, std::string_view old, std::string_view text) {
    const auto from = static_cast<std::size_t>(
        std::mismatch(old.begin(), old.end(), text.begin(), text.end()).second - text.begin());
    if (auto error = WriteAt(file, from, text.substr(from))) return error;
    if (text.size() < old.size()) {
        if (auto error = Truncate(file, text.size())) return error;
    }
    return Flush(file);
}

}  // namespace

std::string FolderOf(std::string_view path) {
    const std::size_t end = path.find_last_of(kFolderEnds);
    // The result ends in a separator here too, so that callers can append a file name directly.
    if (end == std::string_view::npos) return std::string(".") + kFolderSeparator;
    std::string folder(path.substr(0, end + 1));
    if (folder.back() == ':') folder += kFolderSeparator;  // a drive: its root folder
    return folder;
}

std::string Join(std::string_view folder, std::string_view name) {
    std::string joined(folder);
    if (!joined.empty() && !EndsFolder(joined.back())) joined += kFolderSeparator;
    return joined += name;
}

// The source is left with kNone, so only one of the two closes the handle.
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
        // On an error, `text` keeps the pieces read before it.
        if (auto error = Read(file, buffer, std::min(sizeof buffer, limit), got)) return error;
        if (got == 0) return {};
        text.append(buffer, got);
        limit -= got;
    }
    return {};
}

std::error_code ReadFile(const std::string& path, std::string& text) {
    File file;
    FileInfo info;
    if (auto error = OpenRegular(path, Access::Read, IfMissing::Fail, file, info)) return error;
    return ReadUpTo(file, static_cast<std::size_t>(info.size), text);
}

// The first attempt comes before any look at the clock, so even a time already past gets one try.
// Only operation_would_block is retried.
std::error_code RetryUntil(Clock::time_point until, const std::function<std::error_code()>& attempt,
                           const std::function<void(std::chrono::milliseconds)>& pause) {
    for (;;) {
        const std::error_code error = attempt();
        if (error != std::errc::operation_would_block) return error;
        // Rounded up, so that a remaining 0.3 ms counts as 1 ms and still gets a pause and another
        // attempt, rather than ending the wait early.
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
        // Only a name already taken is worth another draw; success and other failures end the
        // loop, with `name` holding the one last tried. When every attempt collides, the caller
        // gets file_exists.
        if (error != std::errc::file_exists) return error;
    }
    return error;
}

NewFile::~NewFile() {
    file.Close();  // an unnamed file goes with its last descriptor
    if (!name.empty()) RemoveFile(FsPath(name));
}

std::error_code SaveFile(const std::string& path, std::chrono::milliseconds wait,
                         const TextChange& change) {
    std::string target;
    if (auto error = CreateFolders(FolderOf(path))) return error;
    if (auto error = FollowLinks(path, target)) return error;
    // One deadline for every lock of the save.
    const Clock::time_point until = Clock::now() + wait;

    // The writers' lock is held until the new file has taken the old one's
    // place, so that no save starts from text another one is about to
    // replace; the file's own lock keeps out those that rewrite it in place,
    // who are denied the writers' lock where they may create no file.
    File writers;
    FileInfo lockInfo;
    if (auto error =
            OpenRegular(target + ".lock", Access::Read, IfMissing::Create, writers, lockInfo);
        error && !Denied(error))
        return error;
    if (writers) {
        if (auto error = LockExclusive(writers, until)) return error;
    }
    File current;
    FileInfo info;
    std::string old;
    if (auto error = OpenLocked(target, current, info, until)) {
        if (error != std::errc::no_such_file_or_directory || !writers) return error;
    } else if (auto readError = ReadUpTo(current, static_cast<std::size_t>(info.size), old)) {
        return readError;
    }
    const std::string text = change(current ? std::optional<std::string_view>(old) : std::nullopt);

    if (writers) {
        const File* replaced = current ? &current : nullptr;
        SweepLeftovers(target);
        NewFile fresh;
        const std::error_code error = CreateNewFile(target, replaced, fresh);
        if (!error) {
            if (auto writeError = WriteAt(fresh.file, 0, text)) return writeError;
            return ReplaceWith(fresh, replaced, target);
        }
        if (!Denied(error) || !current) return error;
    }
    return RewriteInPlace(current, old, text);
}

}  // namespace pindora::os
