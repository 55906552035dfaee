// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace pindora::tools {

// One name as catalogue bytes (Windows-1257), or a failure that names it: a
// name the code page cannot write, or one that would break the line format.
std::string CatalogueName(const std::string& utf8);

}  // namespace pindora::tools
