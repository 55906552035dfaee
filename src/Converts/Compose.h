// SPDX-License-Identifier: MIT
#pragma once

namespace pindora {

// The precomposed letter that a base letter followed by a combining mark
// stands for, as Unicode's canonical composition (NFC) makes it, for the
// letters of the Windows-1257 code page: o + U+0303 is õ, S + U+030C is Š.
// 0 when the code page has no such letter.
//
// Every such letter has one mark, so a letter with two marks can never become
// a byte of the code page, whatever order the marks stand in.
char32_t Composed(char32_t base, char32_t mark);

}  // namespace pindora
