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

// An input/output failure while a catalogue file is opened or read. The code
// picks the text (TextFor): one wording per kind of failure, the same for the
// window's box and for pindora-search.
class EInOutError : public Exception {
public:
    explicit EInOutError(int code);

    int ErrorCode() const { return code_; }

    static std::string TextFor(int code);
    // The code for an errno value, for a failure of open() or read().
    static int CodeForErrno(int err);
    // The code for a failure as the system layer reports it: an errno number
    // (std::generic_category()) through CodeForErrno, any other the system's
    // own code, which on Windows is what the codes were made for.
    static int CodeFor(std::error_code error);

    static constexpr int kLockConflict = 32;  // another program holds the file for writing
    // Not a regular file (a pipe, a device, a socket); the number is the one
    // Windows gives for a file it cannot access as a file.
    static constexpr int kNotAFile = 1920;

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
