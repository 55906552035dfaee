// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace pindora {

// The folder part of a file name: everything up to and including its last '/',
// with a '/' appended when missing. A name without a folder yields "./".
std::string ExtractDir(std::string_view fileName);

// The folder of the running program, ending in '/'.
std::string ProgramDir();

}  // namespace pindora
