// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <system_error>

namespace pindora {

// The base of every failure the program reports through its error box.
// what() is the text the user reads (without the closing full stop, which the
// box adds).
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The codes of input/output failures while a catalogue file is opened or
// read, and the texts the user reads for them. Where Windows has the failure,
// the number is Windows's own; any other code reads "I/O error <code>".
enum class IoError : int {
    FileNotFound = 2,
    InvalidFilename = 3,  // a folder of the name is missing or no folder
    TooManyOpenFiles = 4,
    AccessDenied = 5,
    DiskRead = 30,      // the disk could not be read
    LockConflict = 32,  // another program holds the file for writing
    ReadBeyondEnd = 100,
    DiskFull = 101,
    InvalidNumericInput = 106,
    NotAFile = 1920,  // a pipe, a device, a socket: Windows's code for a file it cannot access
};

// An input/output failure while a catalogue file is opened or read. The code
// picks the text (TextFor): one wording per kind of failure, the same for the
// window's box and for pindora-search.
class EInOutError : public Exception {
public:
    explicit EInOutError(IoError code) : EInOutError(static_cast<int>(code)) {}
    explicit EInOutError(int code);

    int ErrorCode() const { return code_; }

    static std::string TextFor(int code);
    // The code for a failure as the system reports it: an errno number
    // (std::generic_category()) or a Windows code (std::system_category()).
    static int CodeFor(std::error_code error);

private:
    int code_;
};

// The text the user reads for a failure: what() of the program's own
// failures, and a sentence that says what happened when memory ran out
// (std::bad_alloc, whose what() means nothing to a user).
std::string FailureText(const std::exception& failure);

// The text of the error box: the failure's text with a full stop added when its
// last character sorts after the full stop.
std::string ErrorBoxText(const std::string& text);

}  // namespace pindora
