#include "Paths/IniFile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "Paths/IniText.h"
#include "Paths/ReplacementFile.h"
#include "Paths/UniqueFd.h"
#include "search/Exception.h"

namespace pindora {

namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinks = 40;  // symbolic links followed before giving up, as the system does

bool IsBareName(const std::string& name) { return name.find('/') == std::string::npos; }

std::string HomeDir() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return {};
}

// The user's configuration folder, without a closing '/'.
std::string ConfigDir() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME");
        config != nullptr && config[0] == '/') {
        return config;
    }
    return HomeDir() + "/.config";
}

// The file a name finally leads to through any symbolic links; nothing for a
// loop of links. A write replaces that file, so a link stays a link.
std::optional<std::string> FollowLinks(const std::string& name) {
    fs::path path(name);
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error))) return path.string();
        fs::path target = fs::read_symlink(path, error);
        if (error) return std::nullopt;
        path = target.is_absolute() ? std::move(target) : path.parent_path() / target;
    }
    return std::nullopt;
}

bool ReadAll(int fd, std::string& text) {
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

// Opens an existing regular file for reading; an invalid descriptor with
// errno set otherwise (EINVAL for anything but a regular file).
UniqueFd OpenRegular(const std::string& path, struct stat& info) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd) return fd;
    int error = 0;
    if (::fstat(fd.Get(), &info) != 0) {
        error = errno;
    } else if (!S_ISREG(info.st_mode)) {
        error = EINVAL;
    } else {
        return fd;
    }
    fd.Reset();
    errno = error;
    return fd;
}

// Holds the exclusive lock of the writers of one file; the lock goes with the
// descriptor.
UniqueFd LockWriters(const std::string& target) {
    const std::string lockName = target + ".lock";
    UniqueFd fd(::open(lockName.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666));
    if (!fd) return fd;
    while (::flock(fd.Get(), LOCK_EX) != 0) {
        if (errno != EINTR) return UniqueFd();
    }
    return fd;
}

// Makes what has been renamed in a folder last through a crash; where the
// system cannot, the new file is there all the same.
void SyncFolderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    const std::string name = folder.empty() ? std::string(".") : folder.string();
    const UniqueFd fd(::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd) ::fsync(fd.Get());
}

}  // namespace

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName)) {}

std::string TIniFile::Path() const {
    if (IsBareName(fileName_)) return ConfigDir() + "/" + fileName_;
    return fileName_;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) const {
    struct stat info {};
    const UniqueFd fd = OpenRegular(Path(), info);
    std::string text;
    if (!fd || !ReadAll(fd.Get(), text)) return def;
    return FindIniValue(text, section, key).value_or(def);
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
    const std::string text = ReadString(section, key, std::string());
    return IniInteger(text).value_or(def);
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
    if (!Store(section, key, value)) throw Exception("Unable to write to " + fileName_);
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

bool TIniFile::Store(const std::string& section, const std::string& key, const std::string& value) {
    if (IsBareName(fileName_)) {
        std::error_code error;
        fs::create_directories(ConfigDir(), error);
        if (error) return false;
    }
    const std::optional<std::string> target = FollowLinks(Path());
    if (!target) return false;

    // Held until the new file has taken the old one's place, so that a writer
    // never starts from text another one is about to replace.
    const UniqueFd lock = LockWriters(*target);
    if (!lock) return false;

    std::string text;
    struct stat old {};
    const UniqueFd current = OpenRegular(*target, old);
    if (current) {
        // A file we may not change stays as it is, as on Windows.
        if (::faccessat(AT_FDCWD, target->c_str(), W_OK, AT_EACCESS) != 0) return false;
        if (!ReadAll(current.Get(), text)) return false;
    } else if (errno != ENOENT) {
        return false;
    }

    std::optional<ReplacementFile> replacement = ReplacementFile::Beside(*target);
    if (!replacement) return false;
    if (!replacement->Write(SetIniValue(text, section, key, value))) return false;
    if (current && !replacement->TakeOver(old)) return false;
    if (!replacement->Finish()) return false;
    if (!ReadyToReplace()) return false;
    if (!replacement->Replace(*target)) return false;
    SyncFolderOf(*target);
    return true;
}

}  // namespace pindora
