// SPDX-License-Identifier: MIT
#include "Paths/IniFile.h"

#include <utility>

#include "Paths/IniText.h"
#include "base/Texts.h"
#include "os/Files.h"
#include "os/Folders.h"

namespace pindora {
namespace {

bool IsBareName(const std::string& name) {
    return name.find_first_of(os::kFolderEnds) == std::string::npos;
}

// The text a file starts from while it does not exist: the starting point's,
// or none.
std::string StartingText(const std::string& startingPoint) {
    std::string text;
    if (startingPoint.empty() || os::ReadFile(startingPoint, text)) return {};
    return text;
}

}  // namespace

void TIniChanges::WriteString(const std::string& section, const std::string& key,
                              const std::string& value) {
    entries_.push_back({section, key, value});
}

void TIniChanges::WriteInteger(const std::string& section, const std::string& key, int value) {
    WriteString(section, key, std::to_string(value));
}

void TIniChanges::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

TIniFile::TIniFile(std::string fileName, TIniOptions options)
    : fileName_(std::move(fileName)), options_(std::move(options)) {
    if (options_.folder.empty() && IsBareName(fileName_)) options_.folder = os::ConfigFolder();
    std::error_code error = os::ReadFile(Path(), text_);
    if (error == std::errc::no_such_file_or_directory) {
        text_ = StartingText(options_.startingPoint);
    } else if (error) {
        text_.clear();
    }
}

std::string TIniFile::Path() const {
    return IsBareName(fileName_) ? os::Join(options_.folder, fileName_) : fileName_;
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
    const std::error_code error =
        os::SaveFile(Path(), options_.lockWait, [&](std::optional<std::string_view> text) {
            saved = text ? std::string(*text) : StartingText(options_.startingPoint);
            for (const auto& [section, key, value] : changes.entries_) {
                saved = SetIniValue(saved, section, key, value);
            }
            return saved;
        });
    if (error) throw EIniWriteError(std::string(Texts::UnableToWrite) + fileName_, error);
    text_ = std::move(saved);
}

}  // namespace pindora
