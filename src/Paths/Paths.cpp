// SPDX-License-Identifier: MIT
#include "Paths/Paths.h"

#include "os/Folders.h"

namespace pindora {

std::string ProgramDir() { return os::FolderOf(os::ProgramFile()); }

}  // namespace pindora
