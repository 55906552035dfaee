// SPDX-License-Identifier: MIT
#include "Paths/IniFile.h"

#include <algorithm>
#include <utility>

#include "Paths/IniText.h"
#include "base/Texts.h"
#include "os/Files.h"
#include "os/Folders.h"

namespace pindora {
namespace {

using Clock = os::Clock;

bool IsBareName(const std::string& name) {
    return name.find_first_of(os::kFolderEnds) == std::string::npos;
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

// The text a file starts from while it does not exist: the starting point's,
// or none.
std::string StartingText(const std::string& startingPoint) {
    std::string text;
    if (startingPoint.empty() || ReadWholeFile(startingPoint, text)) return {};
    return text;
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

}  // namespace

TIniFile::TIniFile(std::string fileName, TIniOptions options)
    : fileName_(std::move(fileName)), options_(std::move(options)) {
    if (options_.folder.empty() && IsBareName(fileName_)) options_.folder = os::ConfigFolder();
    std::error_code error = ReadWholeFile(Path(), text_);
    if (error == std::errc::no_such_file_or_directory) {
        text_ = StartingText(options_.startingPoint);
    } else if (error) {
        text_.clear();
    }
}

std::string TIniFile::Path() const {
    if (IsBareName(fileName_)) return options_.folder + os::kFolderSeparator + fileName_;
    return fileName_;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) const {
    return FindIniValue(text_, section, key).value_or(def);
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
    return IniInteger(ReadString(section, key, std::string())).value_or(def);
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::Save(const TIniChanges& changes) {
    std::string saved;
    if (const std::error_code error = Store(changes, saved)) {
        throw EIniWriteError(std::string(Texts::UnableToWrite) + fileName_, error);
    }
    text_ = std::move(saved);
}

std::error_code TIniFile::Store(const TIniChanges& changes, std::string& saved) const {
    std::string target;
    if (auto error = os::CreateFolders(os::FolderOf(Path()))) return error;
    if (auto error = os::FollowLinks(Path(), target)) return error;
    // One deadline for every lock of the save. The way of the save is chosen
    // before it starts: where new files can be made beside the file, it is
    // replaced; elsewhere it is rewritten in its place.
    const Clock::time_point until = Clock::now() + options_.lockWait;
    if (os::MayCreateIn(os::FolderOf(target)))
        return StoreByReplacing(target, changes, until, saved);
    return StoreInPlace(target, changes, until, saved);
}

// The writers' lock ("<target>.lock") is held until the new file has taken
// the old one's place, so that no save starts from text another one is about
// to replace; the file's own lock keeps out those that rewrite it in place.
std::error_code TIniFile::StoreByReplacing(const std::string& target, const TIniChanges& changes,
                                           Clock::time_point until, std::string& saved) const {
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
        text = StartingText(options_.startingPoint);
    } else if (auto readError = ReadText(current, info, text)) {
        return readError;
    }
    const os::File* replaced = current ? &current : nullptr;

    os::NewFile::SweepLeftovers(target);
    os::NewFile replacement;
    saved = changes.AppliedTo(text);
    if (auto error = os::NewFile::Create(target, replaced, replacement)) return error;
    if (auto error = replacement.Write(saved)) return error;
    if (auto error = replacement.Finish(replaced)) return error;
    return replacement.Replace(target);
}

// Only a file that is there can be rewritten (no new one can be made in the
// folder), under its own lock; from the first byte that changes, which keeps
// the time in which a reader could see part of the change short.
std::error_code TIniFile::StoreInPlace(const std::string& target, const TIniChanges& changes,
                                       Clock::time_point until, std::string& saved) const {
    os::File current;
    os::FileInfo info;
    if (auto error = OpenLocked(target, current, info, until)) return error;
    std::string text;
    if (auto error = ReadText(current, info, text)) return error;
    saved = changes.AppliedTo(text);
    const std::size_t from = static_cast<std::size_t>(
        std::mismatch(text.begin(), text.end(), saved.begin(), saved.end()).second - saved.begin());
    if (auto error = os::WriteAt(current, from, std::string_view(saved).substr(from))) return error;
    if (saved.size() < text.size()) {
        if (auto error = os::Truncate(current, saved.size())) return error;
    }
    return os::Flush(current);
}

}  // namespace pindora
