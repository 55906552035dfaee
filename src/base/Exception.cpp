// SPDX-License-Identifier: MIT
#include "base/Exception.h"

#include <cerrno>
#include <new>

#include "base/Texts.h"

namespace pindora {

EInOutError::EInOutError(int code) : Exception(TextFor(code)), code_(code) {}

std::string EInOutError::TextFor(int code) {
    switch (static_cast<IoError>(code)) {
        case IoError::FileNotFound:
            return std::string(Texts::FileNotFound);
        case IoError::InvalidFilename:
            return std::string(Texts::InvalidFilename);
        case IoError::TooManyOpenFiles:
            return std::string(Texts::TooManyOpenFiles);
        case IoError::AccessDenied:
            return std::string(Texts::FileAccessDenied);
        case IoError::ReadBeyondEnd:
            return std::string(Texts::ReadBeyondEnd);
        case IoError::DiskFull:
            return std::string(Texts::DiskFull);
        case IoError::InvalidNumericInput:
            return std::string(Texts::InvalidNumericInput);
        case IoError::NotAFile:
            return std::string(Texts::NotARegularFile);
        default:
            return std::string(Texts::IoErrorOther) + std::to_string(code);
    }
}

namespace {

int CodeForErrno(int err) {
    switch (err) {
        case ENOENT:
            return static_cast<int>(IoError::FileNotFound);
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return static_cast<int>(IoError::InvalidFilename);
        case EMFILE:
        case ENFILE:
            return static_cast<int>(IoError::TooManyOpenFiles);
        case EACCES:
        case EPERM:
        case EISDIR:
            return static_cast<int>(IoError::AccessDenied);
        case ENOSPC:
            return static_cast<int>(IoError::DiskFull);
        case EIO:
            return static_cast<int>(IoError::DiskRead);
        default:
            return 1000 + err;  // stable, and apart from the codes above
    }
}

// Windows's codes are the table's, but for the few that say the same as one
// of it in other words.
int CodeForWindows(int code) {
    switch (code) {
        case 39:   // ERROR_HANDLE_DISK_FULL
        case 112:  // ERROR_DISK_FULL
            return static_cast<int>(IoError::DiskFull);
        case 267:  // ERROR_DIRECTORY: a folder of the name is a file
            return static_cast<int>(IoError::InvalidFilename);
        default:
            return code;
    }
}

}  // namespace

int EInOutError::CodeFor(std::error_code error) {
    if (error.category() == std::generic_category()) return CodeForErrno(error.value());
    return CodeForWindows(error.value());
}

std::string FailureText(const std::exception& failure) {
    if (dynamic_cast<const std::bad_alloc*>(&failure)) return std::string(Texts::OutOfMemory);
    return failure.what();
}

std::string ErrorBoxText(const std::string& text) {
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') return text + '.';
    return text;
}

}  // namespace pindora
