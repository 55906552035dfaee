// SPDX-License-Identifier: MIT
#include "Paths/Paths.h"

#include "os/Folders.h"

namespace pindora {

std::string ExtractDir(std::string_view fileName) {
    const std::size_t end = fileName.find_last_of(os::kFolderEnds);
    if (end == std::string_view::npos) return std::string(".") + os::kFolderSeparator;
    std::string dir(fileName.substr(0, end + 1));
    if (dir.back() == ':') dir += os::kFolderSeparator;  // a drive: its root folder
    return dir;
}

std::string ProgramDir() { return ExtractDir(os::ProgramFile()); }

}  // namespace pindora
