// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// Where the program and the user's settings are, as the operating system
// tells: FoldersPosix.cpp implements it on Linux and the other POSIX systems,
// FoldersWindows.cpp on Windows; the build picks one.
namespace pindora::os {

// The full name of the running program's executable file, links resolved
// (/proc/self/exe on Linux); empty when the system does not tell.
std::string ProgramFile();

// The user's configuration folder, without a closing separator:
// $XDG_CONFIG_HOME when it is an absolute path, else the home folder's
// .config ($HOME, else the account's home folder) on POSIX systems; on
// Windows %APPDATA% (the roaming application data folder). The folder may
// not exist yet.
std::string ConfigFolder();

}  // namespace pindora::os
