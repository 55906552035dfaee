// SPDX-License-Identifier: MIT
#include "Paths/IniFile.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "Paths/IniText.h"
#include "base/Texts.h"
#include "os/Files.h"
#include "os/Folders.h"

namespace pindora {
namespace {

namespace fs = std::filesystem;
using Clock = os::Clock;

constexpr int kMaxLinks = 40;  // symbolic links followed before giving up, as the system does

bool IsBareName(const std::string& name) {
    return name.find_first_of(os::kFolderEnds) == std::string::npos;
}

std::string FolderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// The file a name finally leads to through any symbolic links, so that a save
// replaces that file and a link stays a link.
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

// Opens the settings file for writing and takes its own lock, which keeps out
// every other save (also those that rewrite it in its place), waiting until
// `until` at the latest. When the file was replaced while we waited, the new
// one is opened and locked instead. `info` tells what it is once it is ours.
std::error_code OpenLocked(const std::string& target, os::File& file, os::FileInfo& info,
                           Clock::time_point until) {
    for (;;) {
        if (auto error =
                os::OpenRegular(target, os::Access::ReadWrite, os::IfMissing::Fail, file, info))
            return error;
        if (auto error = os::LockExclusive(file, until)) return error;
        os::FileInfo now;
        if (!os::InfoOf(target, now) && now.id == info.id) {
            info = now;  // its length now that it is ours
            return {};
        }
        file.Close();  // replaced while we waited: lock the new one
        if (Clock::now() >= until) return std::make_error_code(std::errc::operation_would_block);
    }
}

// The whole text of an open settings file, up to the length `info` tells.
std::error_code ReadText(os::File& file, const os::FileInfo& info, std::string& text) {
    return os::ReadUpTo(file, static_cast<std::size_t>(info.size), text);
}

// The whole text of the settings file `path`, opened for reading only.
std::error_code ReadWholeFile(const std::string& path, std::string& text) {
    os::File file;
    os::FileInfo info;
    if (auto error = os::OpenRegular(path, os::Access::Read, os::IfMissing::Fail, file, info))
        return error;
    return ReadText(file, info, text);
}

}  // namespace

TIniFile::TIniFile(std::string fileName) : TIniFile(std::move(fileName), os::ConfigFolder()) {}

TIniFile::TIniFile(std::string fileName, std::string folder)
    : fileName_(std::move(fileName)), folder_(std::move(folder)) {}

std::string TIniFile::Path() const {
    if (IsBareName(fileName_)) return folder_ + os::kFolderSeparator + fileName_;
    return fileName_;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) const {
    std::string text;
    std::error_code error = ReadWholeFile(Path(), text);
    if (error == std::errc::no_such_file_or_directory && !startingPoint_.empty())
        error = ReadWholeFile(startingPoint_, text);
    if (error) return def;
    return FindIniValue(text, section, key).value_or(def);
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
    return IniInteger(ReadString(section, key, std::string())).value_or(def);
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::Save(const TIniChanges& changes) {
    if (const std::error_code error = Store(changes)) {
        throw EIniWriteError(std::string(Texts::UnableToWrite) + fileName_, error);
    }
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
    TIniChanges changes;
    changes.WriteString(section, key, value);
    Save(changes);
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    TIniChanges changes;
    changes.WriteInteger(section, key, value);
    Save(changes);
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    TIniChanges changes;
    changes.WriteBool(section, key, value);
    Save(changes);
}

// The text a first save starts from: the starting point's, or none when it
// cannot be read.
std::string TIniFile::StartingText() const {
    std::string text;
    if (startingPoint_.empty() || ReadWholeFile(startingPoint_, text)) return {};
    return text;
}

std::error_code TIniFile::Store(const TIniChanges& changes) {
    if (IsBareName(fileName_)) {
        if (auto error = os::CreateFolders(folder_)) return error;
    }
    std::string target;
    if (auto error = FollowLinks(Path(), target)) return error;
    // One deadline for every lock of the save. The way of the save is chosen
    // before it starts: where new files can be made beside the file, it is
    // replaced; elsewhere it is rewritten in its place.
    const Clock::time_point until = Clock::now() + lockWait_;
    const SaveWay way =
        os::MayCreateIn(FolderOf(target)) ? SaveWay::Replace : SaveWay::RewriteInPlace;
    switch (way) {
        case SaveWay::Replace:
            return StoreByReplacing(target, changes, until);
        case SaveWay::RewriteInPlace:
            return StoreInPlace(target, changes, until);
    }
    return {};
}

// The writers' lock ("<target>.lock") is held until the new file has taken
// the old one's place, so that no save starts from text another one is about
// to replace; the file's own lock keeps out those that rewrite it in place.
std::error_code TIniFile::StoreByReplacing(const std::string& target, const TIniChanges& changes,
                                           Clock::time_point until) {
    os::File writers;
    os::FileInfo lockInfo;
    if (auto error = os::OpenRegular(target + ".lock", os::Access::Read, os::IfMissing::Create,
                                     writers, lockInfo))
        return error;
    if (auto error = os::LockExclusive(writers, until)) return error;

    os::File current;
    os::FileInfo info;
    std::string text;
    if (auto error = OpenLocked(target, current, info, until)) {
        if (error != std::errc::no_such_file_or_directory) return error;
        text = StartingText();
    } else if (auto readError = ReadText(current, info, text)) {
        return readError;
    }
    const os::File* replaced = current ? &current : nullptr;

    os::NewFile::SweepLeftovers(target);
    os::NewFile replacement;
    if (auto error = os::NewFile::Create(target, replaced, replacement)) return error;
    if (auto error = replacement.Write(changes.AppliedTo(text))) return error;
    if (auto error = replacement.Finish(replaced)) return error;
    if (!ReadyToReplace()) return std::make_error_code(std::errc::operation_canceled);
    return replacement.Replace(target);
}

// Only a file that is there can be rewritten (no new one can be made in the
// folder), under its own lock; from the first byte that changes, which keeps
// the time in which a reader could see part of the change short.
std::error_code TIniFile::StoreInPlace(const std::string& target, const TIniChanges& changes,
                                       Clock::time_point until) {
    os::File current;
    os::FileInfo info;
    if (auto error = OpenLocked(target, current, info, until)) return error;
    std::string text;
    if (auto error = ReadText(current, info, text)) return error;
    const std::string newText = changes.AppliedTo(text);
    if (!ReadyToReplace()) return std::make_error_code(std::errc::operation_canceled);
    const std::size_t from = static_cast<std::size_t>(
        std::mismatch(text.begin(), text.end(), newText.begin(), newText.end()).second -
        newText.begin());
    if (auto error = os::WriteAt(current, from, std::string_view(newText).substr(from)))
        return error;
    if (newText.size() < text.size()) {
        if (auto error = os::Truncate(current, newText.size())) return error;
    }
    return os::Flush(current);
}

}  // namespace pindora
