// SPDX-License-Identifier: MIT
// The command line and the terminal of CommandLine.h on Linux.
#include <clocale>
#include <cstdio>

#include "main/CommandLine.h"
#include "main/LocaleArguments.h"

namespace pindora::CommandLine {

std::vector<std::string> Arguments(int argc, char** argv) {
    // The character set the search text comes in.
    std::setlocale(LC_CTYPE, "");
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

Cp1257::Encoded SearchText(const std::string& text, bool raw) {
    return raw ? Cp1257::Encoded{text, false} : SearchTextFromLocale(text);
}

const char* const kTextHelp =
    "TEXT is read in the locale's character set\n(UTF-8 under the C locale).\n";

bool Out(std::string_view utf8) { return OutBytes(utf8); }

bool Err(std::string_view utf8) {
    std::fflush(stdout);
    return std::fwrite(utf8.data(), 1, utf8.size(), stderr) == utf8.size();
}

bool OutBytes(std::string_view bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
}

bool OutComplete() { return std::fflush(stdout) == 0 && !std::ferror(stdout); }

}  // namespace pindora::CommandLine
