// SPDX-License-Identifier: MIT
// os/Program.h on Linux.
#include <filesystem>

#include "os/Program.h"

namespace pindora::os {

std::string ProgramFile() {
    std::error_code error;
    std::string exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe;
}

RunningMark::RunningMark() = default;
RunningMark::~RunningMark() = default;

}  // namespace pindora::os
