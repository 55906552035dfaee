// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// Where the program and the user's settings are, as the operating system
// tells, and what it knows of the running program: FoldersLinux.cpp and
// ProgramFileLinux.cpp implement it on Linux, FoldersWindows.cpp and
// ProgramFileWindows.cpp on Windows; the build picks them. Names are UTF-8 on
// every system.
namespace pindora::os {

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

// A file or folder name with the current folder in front when it is relative
// (on Windows Windows's own full name: its separators, "." and ".." taken
// away); as given when that cannot be told.
std::string FullName(const std::string& path);

// The full name of the running program's executable file, links resolved;
// empty when the system does not tell.
std::string ProgramFile();

// The user's configuration folder, without a closing separator:
// $XDG_CONFIG_HOME when it is an absolute path, else the home folder's
// .config ($HOME, else the account's home folder) on Linux; on Windows the
// roaming application data folder (else %APPDATA%). It may not exist yet.
std::string ConfigFolder();

// While it lives, the system can tell that a Pindora program runs: on Windows
// a named mutex, which the installer and the uninstaller look for before they
// change the program's files (a program file in use would stay as it was);
// nothing on Linux, whose package managers replace files in use unharmed.
class RunningMark {
public:
    RunningMark();
    ~RunningMark();
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;

private:
    void* handle_ = nullptr;
};

// Where programs kept their settings files before each user had a folder of
// their own: the Windows folder on Windows, which a user may no longer write
// to; empty on Linux, which has none.
std::string SharedSettingsFolder();

}  // namespace pindora::os
