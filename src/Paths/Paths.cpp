// SPDX-License-Identifier: MIT
#include "Paths/Paths.h"

#include <filesystem>
#include <system_error>

namespace pindora {

std::string ProgDir;

std::string ExtractDir(std::string_view fileName) {
    const std::size_t slash = fileName.rfind('/');
    if (slash == std::string_view::npos) return "./";
    return std::string(fileName.substr(0, slash + 1));
}

std::string ProgramDir() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    ProgDir = ExtractDir(error ? std::string() : exe.string());
    return ProgDir;
}

}  // namespace pindora
