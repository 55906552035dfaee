#include "search/CatalogueFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/Exception.h"
#include "base/Texts.h"

namespace pindora {
namespace {

class FileSource : public BlockSource {
public:
    explicit FileSource(const std::string& path) {
        // Not blocking on open, so that a pipe named like a catalogue file
        // reads as empty instead of hanging the program.
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd_ < 0) throw EInOutError(EInOutError::CodeForErrno(errno));
        if (::flock(fd_, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            ::close(fd_);
            throw EInOutError(EInOutError::kLockConflict);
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
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, size);
            if (n >= 0) return static_cast<std::size_t>(n);
            if (errno == EAGAIN) return 0;  // a pipe with no writer
            if (errno != EINTR) throw EInOutError(EInOutError::CodeForErrno(errno));
        }
    }

private:
    int fd_ = -1;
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
