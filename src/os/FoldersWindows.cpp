// SPDX-License-Identifier: MIT
// os/Folders.h on Windows.
#include <windows.h>
// After windows.h:
#include <knownfolders.h>
#include <shlobj.h>

#include <cstdlib>
#include <vector>

#include "os/Folders.h"
#include "os/WideText.h"

namespace pindora::os {

std::string ConfigFolder() {
    PWSTR folder = nullptr;
    std::string found;
    if (::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder) ==
        S_OK) {
        found = Narrow(folder);
    }
    ::CoTaskMemFree(folder);
    if (!found.empty()) return found;
    // Where the shell cannot tell (a service's account), as the environment says.
    const wchar_t* value = ::_wgetenv(L"APPDATA");
    return value != nullptr ? Narrow(value) : std::string();
}

std::string SharedSettingsFolder() {
    std::vector<wchar_t> folder(MAX_PATH);
    for (;;) {
        const UINT length = ::GetWindowsDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
        if (length < folder.size()) return Narrow(std::wstring_view(folder.data(), length));
        folder.resize(length);
    }
}

}  // namespace pindora::os
