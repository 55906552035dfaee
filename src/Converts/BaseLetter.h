// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace pindora {

// The letter without its mark, for each letter of Windows-1257 that carries
// one: ä, õ, ö, ü, š, ž and the Latvian, Lithuanian and Polish letters with an
// acute, caron, cedilla, dot, macron, ogonek, ring, tilde or diaeresis become
// the base letter of the same case (Õ is O, ģ is g), and so do the letters
// with a stroke (Ł, ł, Ø, ø become L, l, O, o). Every other byte stays as it
// is: the letters without a mark, æ, ß and µ, and everything that is not a
// letter (the spacing marks ¨ ˇ ¸ ¯ ˛ ˙ too).
constexpr unsigned char BaseLetter(unsigned char c) {
    // 192 to 223, the capitals; the small letters 224 to 255 are 32 further
    // on. '-' marks the bytes that are not letters with a mark (× ß ÷ ˙).
    constexpr std::string_view kCapitals = "AIACAAEECEZEGKILSNNOOOO-ULSUUZZ-";
    if (c >= 192) {
        const char base = kCapitals[(c - 192) % 32];
        if (base == '-') return c;
        return static_cast<unsigned char>(c >= 224 ? base + 32 : base);
    }
    switch (c) {
        case 0xA8:
            return 'O';  // Ø
        case 0xAA:
            return 'R';  // Ŗ
        case 0xB8:
            return 'o';  // ø
        case 0xBA:
            return 'r';  // ŗ
        default:
            return c;
    }
}

}  // namespace pindora
