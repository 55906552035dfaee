// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace pindora {

// The folder of the running program, ending in the folder separator ('/', on
// Windows '\\').
std::string ProgramDir();

}  // namespace pindora
