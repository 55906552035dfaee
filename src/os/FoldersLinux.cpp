// SPDX-License-Identifier: MIT
// os/Folders.h on Linux.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "os/Files.h"
#include "os/Folders.h"

namespace pindora::os {
namespace {

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return {};
}

}  // namespace

std::string ConfigFolder() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME");
        config != nullptr && config[0] == '/') {
        return config;
    }
    return Join(HomeFolder(), ".config");
}

std::string SharedSettingsFolder() { return {}; }

}  // namespace pindora::os
