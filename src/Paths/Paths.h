// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace pindora {

// The folder of the running program, ending in '/'. Empty until ProgramDir has
// run; set once while the main window is created.
extern std::string ProgDir;

// The folder part of a file name: everything up to and including its last '/',
// with a '/' appended when missing. A name without a folder yields "./".
std::string ExtractDir(std::string_view fileName);

// Finds the folder of the running program, stores it in ProgDir and returns it.
std::string ProgramDir();

}  // namespace pindora
