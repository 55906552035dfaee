// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "os/Files.h"

// What the operating system knows of the running program: ProgramLinux.cpp
// implements it on Linux, ProgramWindows.cpp on Windows (the build picks one);
// apart from Folders.h, so that pindora-search, which is linked statically,
// does not take in the account lookup of ConfigFolder. Names are UTF-8.
namespace pindora::os {

// The full name of the running program's executable file, links resolved;
// empty when the system does not tell.
std::string ProgramFile();

// The folder of the running program, ending in the folder separator.
inline std::string ProgramFolder() { return FolderOf(ProgramFile()); }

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

}  // namespace pindora::os
