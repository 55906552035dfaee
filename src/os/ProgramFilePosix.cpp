// SPDX-License-Identifier: MIT
// The program's file of os/Folders.h on Linux and the other POSIX systems; a
// file of its own, so that pindora-search, which is linked statically, does
// not take in the account lookup of ConfigFolder.
#include <filesystem>
#include <system_error>

#include "os/Folders.h"

namespace pindora::os {

std::string ProgramFile() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.string();
}

}  // namespace pindora::os
