// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <string>
#include <system_error>

#include "Paths/IniChanges.h"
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

// A settings file in the Windows INI format. It holds nothing but the file's
// name: every read reads the file as it is at that moment and every save
// changes it at once, so several windows and programs can share one file.
//
// A name without a folder separator ('/', on Windows also '\\' and ':') lies
// in a folder given with it, by default the user's configuration folder (see
// os::ConfigFolder); the first save creates the folder, private (0700). Any
// other name is used as it is. A symbolic link stays a link: the save
// changes the file it leads to.
//
// Reads never fail: a missing or unreadable file, section or key gives the
// default. A save that cannot be done throws EIniWriteError
// "Unable to write to <file name>" and changes nothing. A save changes only
// the lines of its keys and is one transaction: it takes the writers' lock,
// reads the file, and puts the new text in place, so that no other save's
// change gets lost, and a reader sees the old text or the new one. It waits
// no longer than LockWait for another save of the same file, and then fails.
//
// A save replaces the file, from a new file that is private until its text is
// complete and then takes the old one's permissions and, where the system
// lets us, its owner. In a folder the user may not write to, a file the user
// may write is rewritten in its place instead. A file the user may not write
// stays as it is.
//
// A file can be named to start from while this one does not exist (see
// SetStartingPoint): where other programs kept the same settings before.
class TIniFile {
public:
    // How long a save waits for another save of the same file by default.
    static constexpr std::chrono::milliseconds kLockWait{2000};

    explicit TIniFile(std::string fileName);
    TIniFile(std::string fileName, std::string folder);
    virtual ~TIniFile() = default;
    TIniFile(const TIniFile&) = default;
    TIniFile& operator=(const TIniFile&) = default;
    TIniFile(TIniFile&&) = default;
    TIniFile& operator=(TIniFile&&) = default;

    std::chrono::milliseconds LockWait() const { return lockWait_; }
    void SetLockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }

    // The name exactly as given.
    const std::string& FileName() const { return fileName_; }

    // While this file does not exist, reads take their values from the file
    // `path`, and the first save starts from its text; that file is never
    // written. Empty (the default): no such file.
    void SetStartingPoint(std::string path) { startingPoint_ = std::move(path); }
    const std::string& StartingPoint() const { return startingPoint_; }

    // Where the file lies.
    std::string Path() const;

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def) const;
    // Decimal, or hexadecimal after "$", "x" or "0x"; anything else gives def.
    int ReadInteger(const std::string& section, const std::string& key, int def) const;
    // A whole number, true when it is not 0.
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;

    // Writes all the changes in one save.
    void Save(const TIniChanges& changes);

    // One key, in a save of its own (see TIniChanges for the formats).
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value);
    void WriteBool(const std::string& section, const std::string& key, bool value);

protected:
    // Called during a save when the new text is complete on the disk beside
    // the file, just before it takes the file's place (or, when the file is
    // rewritten in its place, just before that). Answering false abandons the
    // save, which then fails like a refused one and leaves the file as it
    // was.
    virtual bool ReadyToReplace() { return true; }

private:
    // The two ways a save puts the new text in place, chosen before it starts
    // by whether new files can be made in the file's folder.
    enum class SaveWay { Replace, RewriteInPlace };

    // Why the save was refused, or an empty code.
    std::error_code Store(const TIniChanges& changes);
    std::error_code StoreByReplacing(const std::string& target, const TIniChanges& changes,
                                     std::chrono::steady_clock::time_point until);
    std::string StartingText() const;
    std::error_code StoreInPlace(const std::string& target, const TIniChanges& changes,
                                 std::chrono::steady_clock::time_point until);

    std::string fileName_;
    std::string folder_;  // of a name without a folder
    std::string startingPoint_;
    std::chrono::milliseconds lockWait_ = kLockWait;
};

}  // namespace pindora
