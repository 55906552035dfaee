// SPDX-License-Identifier: MIT
// The files of os/Files.h on Windows.
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <thread>
#include <utility>

#include "os/Files.h"
#include "os/SystemFiles.h"
#include "os/WideText.h"

namespace pindora::os {
namespace {

// Windows's locks of a file's bytes are binding: nobody else may read or
// write bytes another has locked. The writers' lock is therefore a byte far
// beyond any settings or catalogue file's end, where it keeps out no reader;
// the byte after it is the turn of the one waiting for it.
constexpr std::uint64_t kLockByte = std::uint64_t{1} << 62;
constexpr std::uint64_t kTurnByte = kLockByte + 1;

const DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::error_code Failure(DWORD code) { return {static_cast<int>(code), std::system_category()}; }
std::error_code LastError() { return Failure(::GetLastError()); }

HANDLE Handle(const File& file) { return reinterpret_cast<HANDLE>(file.Native()); }

File AdoptHandle(HANDLE handle) {
    return handle == INVALID_HANDLE_VALUE ? File()
                                          : File::Adopt(reinterpret_cast<std::intptr_t>(handle));
}

// How much of `size` bytes one read or write asks for: a DWORD's worth at most.
DWORD Chunk(std::size_t size) { return static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30)); }

OVERLAPPED At(std::uint64_t offset) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return at;
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::error_code InfoOfHandle(HANDLE handle, FileInfo& info) {
    BY_HANDLE_FILE_INFORMATION about{};
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        info = FileInfo{};
        return {};
    }
    if (!::GetFileInformationByHandle(handle, &about)) return LastError();
    info.kind =
        (about.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FileKind::Folder : FileKind::Regular;
    info.size = (std::uint64_t{about.nFileSizeHigh} << 32) | about.nFileSizeLow;
    info.id = {about.dwVolumeSerialNumber,
               (std::uint64_t{about.nFileIndexHigh} << 32) | about.nFileIndexLow};
    return {};
}

// Tries to lock one byte until `until`; operation_would_block when it stays
// taken.
std::error_code LockByte(HANDLE handle, std::uint64_t byte, Clock::time_point until) {
    const auto attempt = [handle, byte] {
        OVERLAPPED at = At(byte);
        if (::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
            return std::error_code();
        const DWORD code = ::GetLastError();
        if (code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING)
            return std::make_error_code(std::errc::operation_would_block);
        return Failure(code);
    };
    return RetryUntil(until, attempt,
                      [](std::chrono::milliseconds most) { std::this_thread::sleep_for(most); });
}

void UnlockByte(HANDLE handle, std::uint64_t byte) {
    OVERLAPPED at = At(byte);
    ::UnlockFileEx(handle, 0, 1, 0, &at);
}

}  // namespace

// --- File -------------------------------------------------------------------

std::error_code File::Close() {
    if (handle_ == kNone) return {};
    if (!::CloseHandle(reinterpret_cast<HANDLE>(std::exchange(handle_, kNone)))) return LastError();
    return {};
}

// --- Opening, reading, writing, locking ---------------------------------------

std::error_code OpenRegular(const std::string& path, Access access, IfMissing ifMissing, File& file,
                            FileInfo& info) {
    const std::wstring name = Wide(path);
    const DWORD rights = GENERIC_READ | (access == Access::ReadWrite ? GENERIC_WRITE : 0);
    file = AdoptHandle(::CreateFileW(name.c_str(), rights, kShareAll, nullptr,
                                     ifMissing == IfMissing::Create ? OPEN_ALWAYS : OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        // A folder cannot be opened as a file: Windows says only "denied".
        const DWORD code = ::GetLastError();
        if (code == ERROR_ACCESS_DENIED && IsFolder(name))
            return std::make_error_code(std::errc::is_a_directory);
        return Failure(code);
    }
    std::error_code error = InfoOfHandle(Handle(file), info);
    if (!error && info.kind == FileKind::Folder)
        error = std::make_error_code(std::errc::is_a_directory);
    if (!error && info.kind == FileKind::Other)
        error = std::make_error_code(std::errc::invalid_argument);  // a device, a pipe
    if (error) file.Close();
    return error;
}

std::error_code InfoOf(const std::string& path, FileInfo& info) {
    // Only its attributes are asked for, which any open leaves us; a folder
    // opens this way too.
    const File file =
        AdoptHandle(::CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file) return LastError();
    return InfoOfHandle(Handle(file), info);
}

std::error_code Read(File& file, char* buffer, std::size_t size, std::size_t& got) {
    DWORD n = 0;
    if (!::ReadFile(Handle(file), buffer, Chunk(size), &n, nullptr)) {
        if (::GetLastError() != ERROR_HANDLE_EOF) return LastError();
        n = 0;
    }
    got = n;
    return {};
}

std::error_code WriteAt(File& file, std::uint64_t offset, std::string_view bytes) {
    while (!bytes.empty()) {
        OVERLAPPED at = At(offset);
        DWORD n = 0;
        if (!::WriteFile(Handle(file), bytes.data(), Chunk(bytes.size()), &n, &at))
            return LastError();
        bytes.remove_prefix(n);
        offset += n;
    }
    return {};
}

std::error_code Truncate(File& file, std::uint64_t size) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    if (!::SetFileInformationByHandle(Handle(file), FileEndOfFileInfo, &end, sizeof end))
        return LastError();
    return {};
}

std::error_code Flush(File& file) {
    if (!::FlushFileBuffers(Handle(file))) return LastError();
    return {};
}

std::error_code LockExclusive(File& file, Clock::time_point until) {
    // First the turn, which a holder that saves again must take too, so that
    // the one waiting gets the lock the next time it is let go.
    if (auto error = LockByte(Handle(file), kTurnByte, until)) return error;
    const std::error_code error = LockByte(Handle(file), kLockByte, until);
    UnlockByte(Handle(file), kTurnByte);
    return error;
}

std::error_code TryLockShared(File& file) {
    OVERLAPPED at = At(kLockByte);
    if (::LockFileEx(Handle(file), LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) return {};
    const DWORD code = ::GetLastError();
    if (code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING)
        return std::make_error_code(std::errc::operation_would_block);
    return Failure(code);
}

// --- Mapping --------------------------------------------------------------------

std::error_code MappedBytes::Map(const File& file, std::size_t size, MappedBytes& out) {
    out = MappedBytes();
    if (size == 0) return {};  // Windows maps no empty file
    // The view holds the mapping, which can go at once.
    HANDLE mapping = ::CreateFileMappingW(Handle(file), nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (mapping == nullptr) return LastError();
    const void* data = ::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, size);
    const std::error_code error = data == nullptr ? LastError() : std::error_code();
    ::CloseHandle(mapping);
    if (error) return error;
    out.view_ = {static_cast<const char*>(data), Unmap{size}};
    return {};
}

void MappedBytes::Unmap::operator()(const char* data) const { ::UnmapViewOfFile(data); }

// --- Folders and names -----------------------------------------------------------

std::filesystem::path FsPath(const std::string& path) { return Wide(path); }
std::string Utf8(const std::filesystem::path& path) { return Narrow(path.wstring()); }

std::error_code MakeFolder(const std::string& path) {
    if (::CreateDirectoryW(Wide(path).c_str(), nullptr)) return {};
    if (::GetLastError() == ERROR_ALREADY_EXISTS)
        return std::make_error_code(std::errc::file_exists);
    return LastError();
}

std::string FullName(const std::string& path) {
    const std::wstring given = Wide(path);
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()),
                                                full.data(), nullptr);
        if (length == 0) return path;
        if (length < full.size()) return Narrow(std::wstring_view(full.data(), length));
        full.resize(length);
    }
}

// --- The new file of a save -------------------------------------------------------

// Windows has no unnamed files: the new file always has a name, and nobody
// else may open it until it is closed for the replace.
std::error_code CreateNewFile(const std::string& target, const File*, NewFile& out) {
    std::string fresh;
    const std::error_code error = TakeFreshName(target, fresh, [&](const std::string& name) {
        out.file = AdoptHandle(::CreateFileW(Wide(name).c_str(), GENERIC_WRITE, 0, nullptr,
                                             CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        return out.file ? std::error_code() : LastError();
    });
    if (!error) out.name = fresh;
    return error;
}

// The replace gives it the permissions and attributes of the file it replaces.
std::error_code ReplaceWith(NewFile& fresh, const File*, const std::string& target) {
    if (auto error = Flush(fresh.file)) return error;
    if (auto error = fresh.file.Close()) return error;
    const std::wstring from = Wide(fresh.name);
    const std::wstring to = Wide(target);
    // A file that is there is replaced the way Windows replaces a file that
    // others may hold open (sharing its deletion, as every open of ours
    // does): the new one takes the old one's name, permissions and
    // attributes. Where there is none, the new file is moved into its place.
    if (!::ReplaceFileW(to.c_str(), from.c_str(), nullptr,
                        REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                        nullptr)) {
        const DWORD code = ::GetLastError();
        if (code != ERROR_FILE_NOT_FOUND ||
            !::MoveFileExW(from.c_str(), to.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return code == ERROR_FILE_NOT_FOUND ? LastError() : Failure(code);
        }
    }
    fresh.name.clear();
    return {};
}

}  // namespace pindora::os
