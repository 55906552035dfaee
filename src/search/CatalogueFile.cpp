// SPDX-License-Identifier: MIT
#include "search/CatalogueFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "base/Exception.h"
#include "base/Texts.h"

namespace pindora {
namespace {

class FileSource : public BlockSource {
public:
    explicit FileSource(const std::string& path) {
        // Not blocking on open, so that a pipe named like a catalogue file
        // cannot hold the program before its type has been looked at.
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd_ < 0) throw EInOutError(EInOutError::CodeForErrno(errno));
        struct stat info {};
        if (::fstat(fd_, &info) != 0) Fail(EInOutError::CodeForErrno(errno));
        // A folder is refused as the system refuses to read one; a pipe, a
        // device or a socket could block or never end, so only a regular file
        // is read at all.
        if (S_ISDIR(info.st_mode)) Fail(EInOutError::CodeForErrno(EISDIR));
        if (!S_ISREG(info.st_mode)) Fail(EInOutError::kNotAFile);
        // The file is read up to the length it has now: nobody writes it
        // while we hold it, and a file of the system's that claims no length
        // and then hands out endless data reads as the empty file it claims
        // to be.
        left_ = static_cast<std::uint64_t>(info.st_size);
        if (::flock(fd_, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            Fail(EInOutError::kLockConflict);
        }
        // Any other locking failure (a file system without locks) is no reason
        // not to read the file.
        const int flags = ::fcntl(fd_, F_GETFL);
        if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
    }
    ~FileSource() override { ::close(fd_); }  // also drops the lock
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    std::size_t Read(char* buffer, std::size_t size) override {
        size = static_cast<std::size_t>(std::min<std::uint64_t>(size, left_));
        if (size == 0) return 0;
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, size);
            if (n >= 0) {
                left_ -= static_cast<std::uint64_t>(n);
                return static_cast<std::size_t>(n);
            }
            if (errno != EINTR) throw EInOutError(EInOutError::CodeForErrno(errno));
        }
    }

private:
    [[noreturn]] void Fail(int code) {
        ::close(fd_);
        throw EInOutError(code);
    }

    int fd_ = -1;
    std::uint64_t left_ = 0;  // bytes up to the length the file had when opened
};

}  // namespace

CatalogueReader OpenCatalogue(const std::string& path, std::size_t blockSize) {
    return CatalogueReader(std::make_unique<FileSource>(path), blockSize);
}

bool CatalogueFilePresent(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string MissingFileText(const std::string& bareName) {
    std::string text(Texts::MissingFileBefore);
    text += '"' + bareName + '"';
    text += Texts::MissingFileAfter;
    return text;
}

}  // namespace pindora
