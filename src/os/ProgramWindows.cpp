// SPDX-License-Identifier: MIT
// os/Program.h on Windows.
#include <windows.h>

#include <vector>

#include "os/Program.h"
#include "os/WideText.h"

namespace pindora::os {

std::string ProgramFile() {
    std::vector<wchar_t> name(MAX_PATH);
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return {};
        if (length < name.size()) return Narrow(std::wstring_view(name.data(), length));
        name.resize(name.size() * 2);  // cut off: a longer name than MAX_PATH
    }
}

RunningMark::RunningMark() : handle_(::CreateMutexW(nullptr, FALSE, L"" PINDORA_RUNNING_MUTEX)) {}

RunningMark::~RunningMark() {
    if (handle_ != nullptr) ::CloseHandle(handle_);
}

}  // namespace pindora::os
