// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace pindora {

// The folding table for one byte, written as arithmetic that the compiler
// turns into vector code where it folds many bytes.
constexpr unsigned char FoldByte(unsigned char c) {
    const bool capital =
        static_cast<unsigned char>(c - 'A') < 26 || static_cast<unsigned char>(c - 192) < 31;
    unsigned char add = capital ? 32 : 0;
    add = (c == 138 || c == 140) ? 16 : add;
    add = c == 159 ? 96 : add;
    return static_cast<unsigned char>(c + add);
}

// Folds Windows-1257 capitals to small letters by a fixed byte table that does
// not depend on the locale: A-Z, the capitals 192-222 (215 included), and
// 138, 140, 159. Every other byte stays as it is.
std::string FoldCase(std::string_view text);

// The same into a buffer the caller keeps, so that folding line after line
// allocates nothing once the buffer has grown to the longest line.
void FoldCaseInto(std::string_view text, std::string& out);

}  // namespace pindora
