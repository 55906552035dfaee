// SPDX-License-Identifier: MIT
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <string>
#include <system_error>

#include "base/Exception.h"

namespace pindora {

class ReplacementFile;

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
// name: every read reads the file as it is at that moment and every write
// changes it at once, so several windows and programs can share one file.
//
// A name without '/' lies in the user's configuration folder
// ($XDG_CONFIG_HOME, else $HOME/.config), which the first write creates; any
// other name is used as it is.
//
// Reads never fail: a missing or unreadable file, section or key gives the
// default. A write that cannot be done throws EIniWriteError
// "Unable to write to <file name>". A write changes only the line of its key,
// replaces the file in one step (readers never see half a file) and waits for
// any other program writing the same file, so no change gets lost; but it
// waits no longer than LockWait, and then fails like any refused write.
//
// The new file is private (0600, or stricter when the old one is) until its
// text is complete; then it takes the old one's permissions and, where the
// system lets us, its owner. A folder the write creates is private too (0700).
// In a folder the user may not write to, a file the user may write is
// rewritten in its place instead, under a lock on the file itself.
class TIniFile {
public:
    // How long a write waits for another writer of the same file by default.
    static constexpr std::chrono::milliseconds kLockWait{2000};

    explicit TIniFile(std::string fileName);
    virtual ~TIniFile() = default;

    std::chrono::milliseconds LockWait() const { return lockWait_; }
    void SetLockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }

    // The name exactly as given.
    const std::string& FileName() const { return fileName_; }
    // Where the file lies.
    std::string Path() const;

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def) const;
    // Decimal, or hexadecimal after "$", "x" or "0x"; anything else gives def.
    int ReadInteger(const std::string& section, const std::string& key, int def) const;
    // A whole number, true when it is not 0.
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;

    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    // Plain decimal.
    void WriteInteger(const std::string& section, const std::string& key, int value);
    // "1" or "0".
    void WriteBool(const std::string& section, const std::string& key, bool value);

protected:
    // Called during a write when the new text is complete on the disk beside
    // the file, just before it takes the file's place (or, when the file is
    // rewritten in its place, just before that). Answering false abandons the
    // write, which then fails like a refused one and leaves the file as it
    // was.
    virtual bool ReadyToReplace() { return true; }

private:
    // Why the write was refused, or an empty code.
    std::error_code Store(const std::string& section, const std::string& key,
                          const std::string& value);
    // The two ways of putting the new text in place; `old` is the file as it
    // is, when there is one.
    std::error_code Replace(ReplacementFile& replacement, const std::string& target,
                            const std::string& text, const struct stat* old);
    std::error_code RewriteInPlace(const std::string& target, const struct stat& old,
                                   const std::string& oldText, const std::string& text);

    std::string fileName_;
    std::chrono::milliseconds lockWait_ = kLockWait;
};

}  // namespace pindora
