#include "Paths/IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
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

bool IsBareName(const std::string& name) { return name.find('/') == std::string::npos; }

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
    if (FileSteps::OpenRegular(Path(), fd, info) || FileSteps::ReadAll(fd.Get(), text)) return def;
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
        std::error_code error;
        std::filesystem::create_directories(ConfigDir(), error);
        if (error) return error;
    }
    std::string target;
    if (auto error = FollowLinks(Path(), target)) return error;

    // Held until the new file has taken the old one's place, so that a writer
    // never starts from text another one is about to replace.
    UniqueFd lock;
    if (auto error = LockWriters(target, lock)) return error;

    std::string text;
    struct stat old {};
    UniqueFd current;
    if (auto error = OpenRegular(target, current, old)) {
        if (error != std::errc::no_such_file_or_directory) return error;
    } else {
        // A file we may not change stays as it is, as on Windows.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
            return {errno, std::generic_category()};
        }
        if (auto error = ReadAll(current.Get(), text)) return error;
    }

    std::error_code error;
    std::optional<ReplacementFile> replacement = ReplacementFile::Beside(target, error);
    if (!replacement) return error;
    if ((error = replacement->Write(SetIniValue(text, section, key, value)))) return error;
    if (current && (error = replacement->TakeOver(old))) return error;
    if ((error = replacement->Finish())) return error;
    if (!ReadyToReplace()) return std::make_error_code(std::errc::operation_canceled);
    if ((error = replacement->Replace(target))) return error;
    SyncFolderOf(target);
    return {};
}

}  // namespace pindora
