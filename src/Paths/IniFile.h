#pragma once

#include <string>
#include <system_error>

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
// any other program writing the same file, so no change gets lost.
class TIniFile {
public:
    explicit TIniFile(std::string fileName);
    virtual ~TIniFile() = default;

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
    // the file, just before it takes the file's place. Answering false
    // abandons the write, which then fails like a refused one and leaves the
    // file as it was.
    virtual bool ReadyToReplace() { return true; }

private:
    // Why the write was refused, or an empty code.
    std::error_code Store(const std::string& section, const std::string& key,
                          const std::string& value);

    std::string fileName_;
};

}  // namespace pindora
