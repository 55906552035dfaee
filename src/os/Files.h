// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// What the operating system does with the program's files, behind one small
// interface: Files.cpp holds what is the same on every system, the save among
// it; FilesLinux.cpp and FilesWindows.cpp the calls into each (the build picks
// one).
//
// Every function returns why it failed, or an empty code when it succeeded:
// the system's own code (an errno number on Linux; on Windows Windows's code,
// in std::system_category, which compares equal to the std::errc value that
// stands for it), so that callers compare it with std::errc values and the
// program's error table takes it as it is. File names are UTF-8 on every
// system.
namespace pindora::os {

using Clock = std::chrono::steady_clock;

// --- Names --------------------------------------------------------------------

// How the system writes file names: the separator put between a folder and a
// name in it, and every character that can end the folder part of a name
// (on Windows also '/' and the colon of a drive).
#ifdef _WIN32
inline constexpr char kFolderSeparator = '\\';
inline constexpr std::string_view kFolderEnds = "\\/:";
#else
inline constexpr char kFolderSeparator = '/';
inline constexpr std::string_view kFolderEnds = "/";
#endif

// The folder part of a file name: everything up to and including its last
// folder separator (after the colon of a drive its root, "C:\\"); "./" (on
// Windows ".\\") for a name without a folder.
std::string FolderOf(std::string_view path);

// A name in a folder: the folder, the separator unless the folder is empty or
// already ends in one of kFolderEnds, and the name. Join(folder, "") is the
// folder with its closing separator.
std::string Join(std::string_view folder, std::string_view name);

// A file or folder name with the current folder in front when it is relative
// (on Windows Windows's own full name: its separators, "." and ".." taken
// away); as given when that cannot be told.
std::string FullName(const std::string& path);

// --- Files --------------------------------------------------------------------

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

// Reads at most `size` bytes from the file's current place into `buffer`;
// `got` is 0 at the end of the file. Interruptions are retried.
std::error_code Read(File& file, char* buffer, std::size_t size, std::size_t& got);

// Appends to `text` what is left to read, but at most `limit` bytes: the
// length the file had when it was opened, so that a file that says it is
// small and never ends (some of /proc) cannot fill the memory.
std::error_code ReadUpTo(File& file, std::size_t limit, std::string& text);

// The whole text of a regular file, as far as its length when it was opened.
std::error_code ReadFile(const std::string& path, std::string& text);

// The first bytes of a file mapped into memory to be read; unmapped when this
// goes. Moves, does not copy. The bytes stay those of the file as long as
// nobody writes to it or cuts it: for files that are only ever replaced
// whole (the map file), never for ones that are saved in place.
class MappedBytes {
public:
    std::string_view Bytes() const {
        return view_ ? std::string_view(view_.get(), view_.get_deleter().size) : "";
    }

    // Maps the first `size` bytes of the open file (at most its length);
    // with 0 nothing is mapped. The file may be closed afterwards.
    static std::error_code Map(const File& file, std::size_t size, MappedBytes& out);

private:
    struct Unmap {
        std::size_t size;  // value-initialized by unique_ptr
        void operator()(const char* data) const;
    };
    std::unique_ptr<const char, Unmap> view_;
};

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

// --- The save -----------------------------------------------------------------

// The new text of a file made from its text at the moment of the save, or
// from nothing (nullopt) while there is no file yet.
using TextChange = std::function<std::string(std::optional<std::string_view> text)>;

// Saves a file in one transaction, so that no other save's change gets lost
// and a reader sees the old text or the new one, never a part:
//  - Creates the file's folder when it is missing, and any above it, each
//    readable by its owner only (0700; on Windows the permissions its parent
//    gives, which in the user's own folders are the user's alone). A symbolic
//    link stays a link: the save changes the file it leads to.
//  - Takes the writers' lock (the file "<name>.lock" beside it, which stays
//    there), then the file's own lock, and reads the file: another save of the
//    same file waits for them, no longer than `wait`, and one that waited for
//    a file replaced meanwhile takes the new one.
//  - Writes the text `change` makes of it to a new file in the same folder,
//    which is private until its text is complete (0600 or stricter; on Windows
//    nobody else may open it) and then takes the old one's permissions and,
//    where the system lets us, its owner; and moves it over the file in one
//    step that lasts through a crash where the system can. On Linux the new
//    file has no name until then, so a program killed on the way leaves
//    nothing behind; where the file system has no unnamed files, and on
//    Windows, it is "<name>.new-XXXXXX" (six random letters and digits) from
//    the start, gone again after a failure, and only a kill leaves one, which
//    the next save sweeps away.
//  - Where the user may create no file in the folder, a file the user may
//    write is rewritten in its place instead (under its own lock, from the
//    first byte that changes). A file the user may not write stays as it is.
// A save that fails changes nothing.
std::error_code SaveFile(const std::string& path, std::chrono::milliseconds wait,
                         const TextChange& change);

}  // namespace pindora::os
