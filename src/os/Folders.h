// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// Where the program and the user's settings are, as the operating system
// tells: FoldersPosix.cpp implements it on Linux and the other POSIX systems,
// FoldersWindows.cpp on Windows; the build picks one.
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

// The full name of the running program's executable file, links resolved
// (/proc/self/exe on Linux); empty when the system does not tell.
std::string ProgramFile();

// The user's configuration folder, without a closing separator:
// $XDG_CONFIG_HOME when it is an absolute path, else the home folder's
// .config ($HOME, else the account's home folder) on POSIX systems; on
// Windows the roaming application data folder (else %APPDATA%). The folder
// may not exist yet.
std::string ConfigFolder();

// Where programs kept their settings files before each user had a folder of
// their own: the Windows folder on Windows, which a user may no longer write
// to; empty on POSIX systems, which have none.
std::string SharedSettingsFolder();

}  // namespace pindora::os
