// SPDX-License-Identifier: MIT
// os/Program.h on Linux.
#include "os/Program.h"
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
