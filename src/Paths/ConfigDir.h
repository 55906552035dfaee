// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace pindora {

// The user's configuration folder, without a closing '/': $XDG_CONFIG_HOME
// when it is an absolute path, else the home folder's .config.
std::string ConfigDir();

}  // namespace pindora
