// SPDX-License-Identifier: MIT
// run-registered.exe: runs a command that a program registered, as Windows and an administrator's
// script run it, for the installer's test (tools/windows/package-test.sh): the command line as
// it stands in the registry, handed to the system whole, not taken apart by a shell.
//
//   run-registered.exe KEY VALUE
//
// Reads the string VALUE of KEY under HKEY_CURRENT_USER, runs it, waits for its end and ends with
// its exit code; 100 when the value is not there or the command does not start.
#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 100;
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, argv[1], argv[2], RRF_RT_REG_SZ, nullptr, nullptr, &size) !=
        ERROR_SUCCESS)
        return 100;
    std::wstring command(size / sizeof(wchar_t), L'\0');
    if (RegGetValueW(HKEY_CURRENT_USER, argv[1], argv[2], RRF_RT_REG_SZ, nullptr, command.data(),
                     &size) != ERROR_SUCCESS)
        return 100;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return 100;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 100;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}
