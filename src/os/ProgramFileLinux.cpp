// SPDX-License-Identifier: MIT
// The program's file and its running mark of os/Folders.h on Linux; a file of
// its own, so that pindora-search, which is linked statically, does not take
// in the account lookup of ConfigFolder.
#include "os/Folders.h"
#include "os/SystemFiles.h"

namespace pindora::os {

std::string ProgramFile() {
    bool isLink = false;
    std::string exe;
    if (LinkTarget("/proc/self/exe", isLink, exe) || !isLink) return {};
    return exe;
}

RunningMark::RunningMark() = default;
RunningMark::~RunningMark() = default;

}  // namespace pindora::os
