// SPDX-License-Identifier: MIT
// The command line and the console of CommandLine.h on Windows.
#include <windows.h>
// After windows.h:
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>

#include "main/CommandLine.h"
#include "os/WideText.h"

namespace pindora::CommandLine {
namespace {

// What a console takes in one call, in UTF-16 units.
constexpr std::size_t kConsolePiece = 8192;

// Text for a console goes to it as characters; elsewhere (a file, a pipe) the
// bytes go through the C library's stream.
bool Write(std::FILE* stream, DWORD which, std::string_view utf8) {
    HANDLE handle = ::GetStdHandle(which);
    DWORD mode = 0;
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !::GetConsoleMode(handle, &mode))
        return std::fwrite(utf8.data(), 1, utf8.size(), stream) == utf8.size();
    std::fflush(stream);
    const std::wstring wide = os::Wide(utf8);
    for (std::size_t at = 0; at < wide.size();) {
        std::size_t size = std::min(kConsolePiece, wide.size() - at);
        // A surrogate pair stays together.
        if (at + size < wide.size() && wide[at + size - 1] >= 0xD800 &&
            wide[at + size - 1] < 0xDC00)
            --size;
        DWORD written = 0;
        if (!::WriteConsoleW(handle, wide.data() + at, static_cast<DWORD>(size), &written,
                             nullptr) ||
            written == 0)
            return false;
        at += written;
    }
    return true;
}

}  // namespace

std::vector<std::string> Arguments(int, char**) {
    // Bytes out as they are: a line ends in LF, as on every other system, and
    // --raw is byte for byte.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // The narrow arguments are in the code page, which may lack the letters
    // typed: the wide command line has them all.
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide != nullptr && i < count; ++i) arguments.push_back(os::Narrow(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

Cp1257::Encoded SearchText(const std::string& text, bool) { return Cp1257::FromUtf8(text); }

const char* const kTextHelp =
    "TEXT is taken as the characters of the command line,\nwhatever the console's code page.\n";

bool Out(std::string_view utf8) { return Write(stdout, STD_OUTPUT_HANDLE, utf8); }

bool Err(std::string_view utf8) {
    std::fflush(stdout);
    return Write(stderr, STD_ERROR_HANDLE, utf8);
}

bool OutBytes(std::string_view bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
}

bool OutComplete() { return std::fflush(stdout) == 0 && !std::ferror(stdout); }

}  // namespace pindora::CommandLine
