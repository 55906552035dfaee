#include "search/Exception.h"

#include <cerrno>

namespace pindora {

EInOutError::EInOutError(int code) : Exception(TextFor(code)), code_(code) {}

std::string EInOutError::TextFor(int code) {
    switch (code) {
        case 2: return "File not found";
        case 3: return "Invalid filename";
        case 4: return "Too many open files";
        case 5: return "File access denied";
        case 100: return "Read beyond end of file";
        case 101: return "Disk full";
        case 106: return "Invalid numeric input";
        default: return "I/O error " + std::to_string(code);
    }
}

int EInOutError::CodeForErrno(int err) {
    switch (err) {
        case ENOENT: return 2;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP: return 3;
        case EMFILE:
        case ENFILE: return 4;
        case EACCES:
        case EPERM:
        case EISDIR: return 5;
        case ENOSPC: return 101;
        case EIO: return 30;  // the read fault of the disk
        default: return 1000 + err;  // stable, and apart from the codes above
    }
}

std::string ErrorBoxText(const std::string& text) {
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') return text + '.';
    return text;
}

}  // namespace pindora
