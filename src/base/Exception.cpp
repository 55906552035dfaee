// SPDX-License-Identifier: MIT
#include "base/Exception.h"

#include <cerrno>
#include <new>

#include "base/Texts.h"

namespace pindora {

EInOutError::EInOutError(int code) : Exception(TextFor(code)), code_(code) {}

std::string EInOutError::TextFor(int code) {
    switch (code) {
        case 2:
            return std::string(Texts::FileNotFound);
        case 3:
            return std::string(Texts::InvalidFilename);
        case 4:
            return std::string(Texts::TooManyOpenFiles);
        case 5:
            return std::string(Texts::FileAccessDenied);
        case 100:
            return std::string(Texts::ReadBeyondEnd);
        case 101:
            return std::string(Texts::DiskFull);
        case 106:
            return std::string(Texts::InvalidNumericInput);
        case kNotAFile:
            return std::string(Texts::NotARegularFile);
        default:
            return std::string(Texts::IoErrorOther) + std::to_string(code);
    }
}

int EInOutError::CodeForErrno(int err) {
    switch (err) {
        case ENOENT:
            return 2;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return 3;
        case EMFILE:
        case ENFILE:
            return 4;
        case EACCES:
        case EPERM:
        case EISDIR:
            return 5;
        case ENOSPC:
            return 101;
        case EIO:
            return 30;  // the read fault of the disk
        default:
            return 1000 + err;  // stable, and apart from the codes above
    }
}

int EInOutError::CodeFor(std::error_code error) {
    if (error.category() == std::generic_category()) return CodeForErrno(error.value());
    return error.value();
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
