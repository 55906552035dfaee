// SPDX-License-Identifier: MIT
#include "Paths/IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

#include "Paths/ConfigDir.h"
#include "Paths/FileSteps.h"
#include "Paths/IniText.h"
#include "Paths/ReplacementFile.h"
#include "Paths/UniqueFd.h"
#include "base/Texts.h"

namespace pindora {

namespace {

using FileSteps::LastError;

bool IsBareName(const std::string& name) { return name.find('/') == std::string::npos; }

// A refusal for want of permission, as opposed to a failure of another kind.
bool IsRefusal(std::error_code error) {
    return error == std::errc::permission_denied || error == std::errc::operation_not_permitted;
}

}  // namespace

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName)) {}

std::string TIniFile::Path() const {
    if (IsBareName(fileName_)) return ConfigDir() + "/" + fileName_;
    return fileName_;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) const {
    struct stat info {};
    UniqueFd fd;
    std::string text;
    if (FileSteps::OpenRegular(Path(), fd, info) ||
        FileSteps::ReadAll(fd.Get(), static_cast<std::size_t>(info.st_size), text))
        return def;
    return FindIniValue(text, section, key).value_or(def);
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
    const std::string text = ReadString(section, key, std::string());
    return IniInteger(text).value_or(def);
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
    if (const std::error_code error = Store(section, key, value)) {
        throw EIniWriteError(std::string(Texts::UnableToWrite) + fileName_, error);
    }
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

std::error_code TIniFile::Store(const std::string& section, const std::string& key,
                                const std::string& value) {
    using namespace FileSteps;
    if (IsBareName(fileName_)) {
        if (auto error = CreateFolders(ConfigDir())) return error;
    }
    std::string target;
    if (auto error = FollowLinks(Path(), target)) return error;

    // The writers' lock is held until the new file has taken the old one's
    // place, so that a writer never starts from text another one is about to
    // replace. Where it cannot be created (a folder we may not write to), no
    // new file can be made there either, and only a file that is there can be
    // rewritten, in its place.
    const Clock::time_point until = Clock::now() + lockWait_;
    UniqueFd writers;
    const std::error_code lockError = LockWriters(target, writers, until);
    if (lockError && !IsRefusal(lockError)) return lockError;

    // The file's own lock keeps out those who rewrite it in its place. Both
    // locks together are waited for no longer than the one would be.
    struct stat old {};
    UniqueFd current;
    const std::error_code openError = OpenLocked(target, current, old, until);
    const bool exists = !openError;
    if (openError && openError != std::errc::no_such_file_or_directory) return openError;
    if (lockError && !exists) return lockError;
    std::string text;
    if (exists) {
        // A file we may not change stays as it is, as on Windows.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
            return LastError();
        }
        // Its length now that it is ours (a writer before us may have changed
        // it in place since it was opened).
        if (auto error = ReadAll(current.Get(), static_cast<std::size_t>(old.st_size), text))
            return error;
    }
    const std::string newText = SetIniValue(text, section, key, value);

    std::error_code error = lockError;
    if (!lockError) {
        ReplacementFile::SweepStale(target);
        // Private until it is complete: the old file may hold what only its
        // owner may read.
        const mode_t mode = exists ? (old.st_mode & 0600) : 0600;
        if (std::optional<ReplacementFile> replacement =
                ReplacementFile::Beside(target, mode, error)) {
            return Replace(*replacement, target, newText, exists ? &old : nullptr);
        }
    }
    if (exists && IsRefusal(error)) return RewriteInPlace(target, old, text, newText);
    return error;
}

std::error_code TIniFile::Replace(ReplacementFile& replacement, const std::string& target,
                                  const std::string& text, const struct stat* old) {
    if (auto error = replacement.Write(text)) return error;
    if (auto error =
            old ? replacement.TakeOver(*old) : replacement.SetMode(FileSteps::NewFileMode())) {
        return error;
    }
    if (auto error = replacement.Finish()) return error;
    if (!ReadyToReplace()) return std::make_error_code(std::errc::operation_canceled);
    if (auto error = replacement.Replace(target)) return error;
    FileSteps::SyncFolderOf(target);
    return {};
}

std::error_code TIniFile::RewriteInPlace(const std::string& target, const struct stat& old,
                                         const std::string& oldText, const std::string& text) {
    const UniqueFd out(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!out) return LastError();
    struct stat now {};
    if (::fstat(out.Get(), &now) != 0) return LastError();
    // Still the file we read and locked: anything else could only be somebody
    // else's, written past our lock.
    if (!FileSteps::SameFile(now, old)) {
        return std::make_error_code(std::errc::resource_unavailable_try_again);
    }
    if (!ReadyToReplace()) return std::make_error_code(std::errc::operation_canceled);
    // Only from the first byte that changes, which keeps the time in which a
    // reader could see part of the change short.
    const std::size_t from = static_cast<std::size_t>(
        std::mismatch(oldText.begin(), oldText.end(), text.begin(), text.end()).second -
        text.begin());
    for (std::size_t done = from; done < text.size();) {
        const ssize_t n =
            ::pwrite(out.Get(), text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        done += static_cast<std::size_t>(n);
    }
    if (text.size() < oldText.size() &&
        ::ftruncate(out.Get(), static_cast<off_t>(text.size())) != 0) {
        return LastError();
    }
    if (::fsync(out.Get()) != 0) return LastError();
    return {};
}

}  // namespace pindora
