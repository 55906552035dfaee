// SPDX-License-Identifier: MIT
// os/Folders.h on Windows.
#include <windows.h>
// After windows.h:
#include <knownfolders.h>
#include <shlobj.h>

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
    std::vector<wchar_t> value(MAX_PATH);
    for (;;) {
        const DWORD length =
            ::GetEnvironmentVariableW(L"APPDATA", value.data(), static_cast<DWORD>(value.size()));
        if (length < value.size()) return Narrow(std::wstring_view(value.data(), length));
        value.resize(length);
    }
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
