// SPDX-License-Identifier: MIT
#include "gui/ToolkitArguments.h"

namespace pindora {

// Copies the program's name, or a fallback when argv has none.
ToolkitArguments::ToolkitArguments(int argc, char** argv)
    : name_(argc > 0 && argv[0] ? argv[0] : "pindora") {
    // Points into name_, hence no copying; values_[1] stays null.
    values_[0] = name_.data();
}

}  // namespace pindora
