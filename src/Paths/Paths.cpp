// SPDX-License-Identifier: MIT
#include "Paths/Paths.h"

#include "os/Folders.h"

namespace pindora {

std::string ExtractDir(std::string_view fileName) {
    const std::size_t slash = fileName.rfind('/');
    if (slash == std::string_view::npos) return "./";
    return std::string(fileName.substr(0, slash + 1));
}

std::string ProgramDir() { return ExtractDir(os::ProgramFile()); }

}  // namespace pindora
