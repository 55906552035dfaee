// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace pindora {

// The folder part of a file name: everything up to and including its last
// folder separator (on Windows '\\' or '/', or the colon of a drive, after
// which a '\\' is added). A name without a folder yields "." and the
// separator.
std::string ExtractDir(std::string_view fileName);

// The folder of the running program, ending in the folder separator ('/', on
// Windows '\\').
std::string ProgramDir();

}  // namespace pindora
