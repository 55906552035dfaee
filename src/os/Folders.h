// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// Where the user's settings are, as the operating system tells:
// FoldersLinux.cpp implements it on Linux, FoldersWindows.cpp on Windows (the
// build picks one). Names are UTF-8 on every system.
namespace pindora::os {

// The user's configuration folder, without a closing separator:
// $XDG_CONFIG_HOME when it is an absolute path, else the home folder's
// .config ($HOME, else the account's home folder) on Linux; on Windows the
// roaming application data folder (else %APPDATA%). It may not exist yet.
std::string ConfigFolder();

// Where programs kept their settings files before each user had a folder of
// their own: the Windows folder on Windows, which a user may no longer write
// to; empty on Linux, which has none.
std::string SharedSettingsFolder();

}  // namespace pindora::os
