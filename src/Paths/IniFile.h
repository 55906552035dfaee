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
// A name without a folder separator ('/', on Windows also '\\' and ':') lies
// in the folder of the options; any other name is used as it is. The first
// save creates the file's folder, private (0700). A symbolic link stays a
// link: the save changes the file it leads to.
//
// A save changes only the lines of its keys and is one transaction: it takes
// the writers' lock (the file "<name>.lock" beside it, which stays there), reads
// the file as it is then, and puts the new text in place, so that no other
// save's change gets lost, and a reader sees the old text or the new one. It
// waits no longer than the options' lockWait for another save of the same
// file. A save that cannot be done throws EIniWriteError "Unable to write to
// <file name>" and changes nothing. Afterwards the values are those of the
// text saved.
//
// A save replaces the file, from a new file that is private until its text is
// complete and then takes the old one's permissions and, where the system
// lets us, its owner. In a folder the user may not write to, a file the user
// may write is rewritten in its place instead. A file the user may not write
// stays as it is.
class TIniFile {
public:
    explicit TIniFile(std::string fileName, TIniOptions options = {});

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

private:
    std::error_code Store(const TIniChanges& changes, std::string& saved) const;
    std::error_code StoreByReplacing(const std::string& target, const TIniChanges& changes,
                                     std::chrono::steady_clock::time_point until,
                                     std::string& saved) const;
    std::error_code StoreInPlace(const std::string& target, const TIniChanges& changes,
                                 std::chrono::steady_clock::time_point until,
                                 std::string& saved) const;

    std::string fileName_;
    TIniOptions options_;
    std::string text_;  // as read when opened, or as last saved
};

}  // namespace pindora
