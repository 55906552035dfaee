// SPDX-License-Identifier: MIT
// press-button.exe: answers another program's window as a user would, by pressing one of its
// buttons, for the installer's test (tools/windows/package-test.sh), which has no one to click.
//
//   press-button.exe [--look] TITLE BUTTON-ID [SECONDS]
//
// Waits at most SECONDS (10 unless told) for a shown top-level window whose title holds TITLE and
// that has a shown, enabled control of id BUTTON-ID (1 OK or Next, 2 Cancel, 4 Retry, as a
// message box and the installer's pages number them), and presses it: the window gets the
// command that a click on the button sends. With --look it presses nothing, for a test to do
// something first. Prints the texts the window showed, one a line, in UTF-8, and ends with 0; 1
// when no such window appeared in time; 2 for bad arguments.
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

std::wstring TextOf(HWND window) {
    std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
    text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
    return text;
}

struct Search {
    std::wstring title;
    int button;
    HWND window = nullptr;
};

BOOL CALLBACK Consider(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<Search*>(parameter);
    if (!IsWindowVisible(window) || TextOf(window).find(search.title) == std::wstring::npos)
        return TRUE;
    HWND button = GetDlgItem(window, search.button);
    if (button == nullptr || !IsWindowVisible(button) || !IsWindowEnabled(button)) return TRUE;
    search.window = window;
    return FALSE;
}

void Print(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    bytes += '\n';
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()),
              &written, nullptr);
}

BOOL CALLBACK PrintText(HWND control, LPARAM) {
    if (IsWindowVisible(control) && GetWindowTextLengthW(control) > 0) Print(TextOf(control));
    return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const bool look = argc > 1 && std::wcscmp(argv[1], L"--look") == 0;
    if (look) {
        --argc;
        ++argv;
    }
    if (argc < 3 || argc > 4) return 2;
    Search search{argv[1], _wtoi(argv[2])};
    const int seconds = argc == 4 ? _wtoi(argv[3]) : 10;
    for (int tick = 0; tick < seconds * 10 && search.window == nullptr; ++tick) {
        EnumWindows(Consider, reinterpret_cast<LPARAM>(&search));
        if (search.window == nullptr) Sleep(100);
    }
    if (search.window == nullptr) return 1;
    Print(TextOf(search.window));
    EnumChildWindows(search.window, PrintText, 0);
    if (look) return 0;
    PostMessageW(search.window, WM_COMMAND, MAKEWPARAM(search.button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(search.window, search.button)));
    return 0;
}
