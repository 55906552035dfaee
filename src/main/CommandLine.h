// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Converts/Cp1257.h"

// What pindora-search takes from the command line and gives to the terminal,
// as each system hands them over: CommandLinePosix.cpp on Linux (bytes in the
// locale's character set), CommandLineWindows.cpp
// on Windows (UTF-16, which the program turns into UTF-8); the build picks
// one.
namespace pindora::CommandLine {

// Readies the standard streams (on Windows: no line-end translation, so the
// bytes written are the bytes that arrive) and returns the arguments after
// the program's name: as given on POSIX systems, in UTF-8 from the wide
// command line on Windows, whatever the console's code page.
std::vector<std::string> Arguments(int argc, char** argv);

// The search text of the arguments as Windows-1257 bytes. On POSIX systems
// the bytes themselves with `raw` (--raw), else read in the locale's
// character set (LocaleArguments.h); on Windows, whose command line holds
// characters, not bytes, from UTF-8 either way.
Cp1257::Encoded SearchText(const std::string& text, bool raw);

// How the help says TEXT is read, as a sentence and a line end.
extern const char* const kTextHelp;

// Write UTF-8 text to standard output and to standard error: to a Windows
// console as its characters (so that the letters show whatever the code
// page), anywhere else as UTF-8. False when the text could not be written.
bool Out(std::string_view utf8);
bool Err(std::string_view utf8);

// Writes bytes to standard output as they are (--raw).
bool OutBytes(std::string_view bytes);

// Whether everything written to standard output through its stream arrived
// (a console write says so at once).
bool OutComplete();

}  // namespace pindora::CommandLine
