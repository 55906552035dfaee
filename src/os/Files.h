// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

// What the operating system does with the program's files, behind one small
// interface: FilesLinux.cpp implements the calls into the system on Linux,
// FilesWindows.cpp on Windows (the build picks one), and Files.cpp what is the
// same on both.
//
// Every function returns why it failed, or an empty code when it succeeded:
// the system's own code (an errno number on Linux; on Windows Windows's code,
// in std::system_category, which compares equal to the std::errc value that
// stands for it), so that callers compare it with std::errc values and the
// program's error table takes it as it is. File names are UTF-8 on every
// system.
namespace pindora::os {

using Clock = std::chrono::steady_clock;

enum class FileKind { Regular, Folder, Other };

// Which file it is: two names or handles of one and the same file have the
// same identity (device and inode; on Windows volume serial and file index).
struct FileId {
    std::uint64_t volume = 0;
    std::uint64_t number = 0;
    friend bool operator==(const FileId&, const FileId&) = default;
};

struct FileInfo {
    FileKind kind = FileKind::Other;
    std::uint64_t size = 0;  // bytes
    FileId id;
};

// An open file; closes it (and so lets go of any lock taken on it) when it
// goes. Moves, does not copy.
class File {
public:
    File() = default;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    bool IsOpen() const { return handle_ != kNone; }
    explicit operator bool() const { return IsOpen(); }

    // Closes the file now; a failure is a delayed write error.
    std::error_code Close();

    // For the implementation files only: the system's descriptor or handle,
    // and a File that takes one over.
    std::intptr_t Native() const { return handle_; }
    static File Adopt(std::intptr_t handle);

private:
    static constexpr std::intptr_t kNone = -1;
    std::intptr_t handle_ = kNone;
};

enum class Access { Read, ReadWrite };
enum class IfMissing { Fail, Create };

// Opens a regular file, shared with other readers and writers (on Windows
// also with a save that replaces it), and tells what it is. Never waits on
// the open, also not for a pipe or a device named like the file. With
// IfMissing::Create a missing file is created (0666 less the umask; on
// Windows with the permissions the folder gives). Besides the system's own
// failures: is_a_directory for a folder, invalid_argument for anything else
// that is not a regular file (a pipe, a device, a socket; not read from).
// On failure `file` is closed.
std::error_code OpenRegular(const std::string& path, Access access, IfMissing ifMissing, File& file,
                            FileInfo& info);

// What the name stands for now, through any symbolic links.
std::error_code InfoOf(const std::string& path, FileInfo& info);

// The file a name finally leads to through any symbolic links (the name
// itself when it is no link), so that a save replaces that file and a link
// stays a link.
std::error_code FollowLinks(const std::string& path, std::string& target);

// Reads at most `size` bytes from the file's current place into `buffer`;
// `got` is 0 at the end of the file. Interruptions are retried.
std::error_code Read(File& file, char* buffer, std::size_t size, std::size_t& got);

// Appends to `text` what is left to read, but at most `limit` bytes: the
// length the file had when it was opened, so that a file that says it is
// small and never ends (some of /proc) cannot fill the memory.
std::error_code ReadUpTo(File& file, std::size_t limit, std::string& text);

// The first bytes of a file mapped into memory to be read; unmapped when this
// goes. Moves, does not copy. The bytes stay those of the file as long as
// nobody writes to it or cuts it: for files that are only ever replaced
// whole (the map file), never for ones that are saved in place.
class MappedBytes {
public:
    MappedBytes() = default;
    MappedBytes(MappedBytes&& other) noexcept;
    MappedBytes& operator=(MappedBytes&& other) noexcept;
    MappedBytes(const MappedBytes&) = delete;
    MappedBytes& operator=(const MappedBytes&) = delete;
    ~MappedBytes();

    std::string_view Bytes() const { return {data_, size_}; }

    // Maps the first `size` bytes of the open file (at most its length);
    // with 0 nothing is mapped. The file may be closed afterwards.
    static std::error_code Map(const File& file, std::size_t size, MappedBytes& out);

private:
    void Unmap();

    const char* data_ = nullptr;
    std::size_t size_ = 0;
};

// Writes all of `bytes` at `offset` (the file's current place stays).
std::error_code WriteAt(File& file, std::uint64_t offset, std::string_view bytes);
// Cuts the file to `size` bytes.
std::error_code Truncate(File& file, std::uint64_t size);
// Puts what was written on the disk.
std::error_code Flush(File& file);

// Takes the file's exclusive lock (advisory, held by this open file until it
// is closed), trying until `until` at the latest: operation_would_block when
// another holds the lock all that time. Fair to a waiter: one that saves
// without a pause between two locks must not keep it out (on Linux it tries
// again as soon as a holder closes the file, and otherwise every 20 ms; on
// Windows, whose locks of a file's bytes are binding, the lock is a byte far
// beyond any data, and a waiter first takes a second one there, which bars
// the holder from taking the lock again before the waiter had its turn).
std::error_code LockExclusive(File& file, Clock::time_point until);
// Takes a shared lock at once, or operation_would_block when somebody holds
// the exclusive one.
std::error_code TryLockShared(File& file);

// Creates a folder and any missing folders above it, each readable by its
// owner only (0700; on Windows the permissions its parent gives, which in the
// user's own folders are the user's alone); folders that are there stay as
// they are. not_a_directory when the name is something other than a folder.
std::error_code CreateFolders(const std::string& path);

// Whether this user may create and rename files in `folder` (a save that
// replaces a file there can then be made).
bool MayCreateIn(const std::string& folder);

// The new text of a file, written to a file of its own in the same folder and
// then moved over it in one step, so that anybody reading the file sees
// either the old text or the new one, never a part. Until it is complete it
// is private: only its owner may read it (0600, or stricter where the file it
// replaces is; on Windows nobody else may open it while it is being written,
// and it has the permissions its folder gives, which in the user's own
// folders are the user's alone).
//
// On Linux the new file has no name until it replaces the file, so a program
// killed on the way leaves nothing behind; where the file system has no
// unnamed files, and on Windows, it is named "<target>.new-XXXXXX" (six random
// letters and digits) from the start, is removed again when this goes without
// having replaced the target, and only a kill leaves one, which
// SweepLeftovers removes at the next save.
class NewFile {
public:
    NewFile() = default;
    NewFile(NewFile&& other) noexcept;
    NewFile& operator=(NewFile&& other) noexcept;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    // Removes the file unless it has replaced its target.
    ~NewFile();

    // Creates the new file beside `target`; `replaced` is the file it is to
    // replace (open), or nullptr when there is none yet.
    static std::error_code Create(const std::string& target, const File* replaced, NewFile& out);

    // Removes what programs killed during a save left beside target (see
    // above). Only for a caller that holds the lock of the writers of
    // target, so that nothing of another save in progress goes.
    static void SweepLeftovers(const std::string& target);

    // Appends bytes.
    std::error_code Write(std::string_view bytes);
    // Completes the file: gives it the permissions of `replaced` and, where
    // the system lets us, its owner (it stays ours otherwise), or with
    // nullptr those of a new file (0666 less the umask); then puts its text
    // on the disk. (On Windows the replace gives it the permissions and
    // attributes of the file it replaces.)
    std::error_code Finish(const File* replaced);
    // Moves the finished file over `target` in one step (naming it first
    // when it has no name yet) and makes the move last through a crash where
    // the system can. Afterwards there is nothing left to remove.
    std::error_code Replace(const std::string& target);

private:
    std::string name_;  // empty while unnamed, and once it has replaced the target
    File file_;         // closed once it has replaced the target
};

}  // namespace pindora::os
