// SPDX-License-Identifier: MIT
#pragma once

// How a catalogue line shows its control characters, in the result list and in
// the terminal alike. Shown raw, a control character would break the line in
// two, vanish, or steer the terminal (an escape sequence); so each of 0-31 and
// 127 stands as its visible symbol from the Control Pictures block: U+2400 for
// 0 up to U+241F for 31, and U+2421 for 127. A tab stays a tab.
namespace pindora::ControlPictures {

constexpr char32_t kFirst = 0x2400;   // SYMBOL FOR NULL
constexpr char32_t kDelete = 0x2421;  // SYMBOL FOR DELETE

constexpr bool ShownAsPicture(char32_t c) { return (c < 0x20 && c != U'\t') || c == 0x7F; }

// The character as a line shows it.
constexpr char32_t Shown(char32_t c) {
    if (!ShownAsPicture(c)) return c;
    return c == 0x7F ? kDelete : kFirst + c;
}

// The control character a symbol stands for; any other character is itself.
constexpr char32_t FromShown(char32_t c) {
    if (c == kDelete) return 0x7F;
    if (c >= kFirst && c < kFirst + 0x20 && ShownAsPicture(c - kFirst)) return c - kFirst;
    return c;
}

}  // namespace pindora::ControlPictures
