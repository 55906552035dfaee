// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <string>
#include <system_error>
#include <vector>

#include "base/Exception.h"

namespace pindora {

// A settings write that failed: the text the user reads names the file, and
// Reason() says which step failed and why.
class EIniWriteError : public Exception {
public:
    EIniWriteError(const std::string& text, std::error_code reason)
        : Exception(text), reason_(reason) {}
    std::error_code Reason() const { return reason_; }

private:
    std::error_code reason_;
};

// The keys one save of a settings file sets, in the order they were set;
// TIniFile::Save writes them all at once.
class TIniChanges {
public:
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    // Plain decimal.
    void WriteInteger(const std::string& section, const std::string& key, int value);
    // "1" or "0".
    void WriteBool(const std::string& section, const std::string& key, bool value);

private:
    friend class TIniFile;
    struct Entry {
        std::string section, key, value;
    };
    std::vector<Entry> entries_;
};

// Where a settings file lies and how it is saved.
struct TIniOptions {
    // The folder of a name without a folder separator; empty: the user's
    // configuration folder (os::ConfigFolder).
    std::string folder;
    // While the file does not exist, its values are taken from this file,
    // and the first save starts from its text; it is never written. Empty:
    // no such file.
    std::string startingPoint;
    // How long a save waits for another save of the same file.
    std::chrono::milliseconds lockWait{2000};
};

// A settings file in the Windows INI format, read once when it is opened:
// every value is answered from that text (or from the starting point's while
// the file does not exist), so that the values belong together even when
// another program saves the file meanwhile. A missing or unreadable file,
// section or key gives the default.
//
// A name without a folder separator (os::kFolderEnds) lies in the folder of
// the options; any other name is used as it is.
//
// A save sets its keys (SetIniValue: every other line stays as it was) in the
// file's text as it is then, or in the starting point's while there is no
// file, in one os::SaveFile. One that cannot be done throws EIniWriteError
// "Unable to write to <file name>" and changes nothing. Afterwards the values
// are those of the text saved.
class TIniFile {
public:
    explicit TIniFile(std::string fileName, TIniOptions options = {});

    // Where the file lies.
    std::string Path() const;

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def) const;
    // The value as IniInteger reads it; anything else gives def.
    int ReadInteger(const std::string& section, const std::string& key, int def) const;
    // A whole number, true when it is not 0.
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;

    // Writes all the changes in one save.
    void Save(const TIniChanges& changes);

private:
    std::string fileName_;
    TIniOptions options_;
    std::string text_;  // as read when opened, or as last saved
};

}  // namespace pindora
