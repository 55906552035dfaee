// SPDX-License-Identifier: MIT
#include "search/CatalogueFile.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

#include "base/Exception.h"
#include "base/Texts.h"
#include "os/Files.h"

namespace pindora {
namespace {

[[noreturn]] void Fail(std::error_code error) { throw EInOutError(EInOutError::CodeFor(error)); }

class FileSource : public BlockSource {
public:
    explicit FileSource(const std::string& path) {
        // A folder is refused as the system refuses to read one; a pipe, a
        // device or a socket could block or never end, so only a regular file
        // is read at all, and the open does not wait for one.
        os::FileInfo info;
        if (auto error =
                os::OpenRegular(path, os::Access::Read, os::IfMissing::Fail, file_, info)) {
            if (error == std::errc::invalid_argument) throw EInOutError(IoError::NotAFile);
            Fail(error);
        }
        // The file is read up to the length it has now: nobody writes it
        // while we hold it, and a file of the system's that claims no length
        // and then hands out endless data reads as the empty file it claims
        // to be.
        left_ = info.size;
        // Any other locking failure (a file system without locks) is no reason
        // not to read the file.
        if (os::TryLockShared(file_) == std::errc::operation_would_block) {
            throw EInOutError(IoError::LockConflict);
        }
    }

    std::size_t Read(char* buffer, std::size_t size) override {
        size = static_cast<std::size_t>(std::min<std::uint64_t>(size, left_));
        if (size == 0) return 0;
        std::size_t got = 0;
        if (auto error = os::Read(file_, buffer, size, got)) Fail(error);
        left_ -= got;
        return got;
    }

private:
    os::File file_;           // closed, and so unlocked, when the source goes
    std::uint64_t left_ = 0;  // bytes up to the length the file had when opened
};

}  // namespace

CatalogueReader OpenCatalogue(const std::string& path, std::size_t blockSize) {
    return CatalogueReader(std::make_unique<FileSource>(path), blockSize);
}

bool CatalogueFilePresent(const std::string& path) {
    os::FileInfo info;
    return !os::InfoOf(path, info) && info.kind != os::FileKind::Folder;
}

std::string MissingFileText(const std::string& bareName) {
    std::string text(Texts::MissingFileBefore);
    text += '"' + bareName + '"';
    text += Texts::MissingFileAfter;
    return text;
}

}  // namespace pindora
