// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

// The loops that look for one word in raw bytes, for WordFinder: a plain one
// that runs anywhere, and vector ones for x86-64, one loop written once over
// the vector width (VectorFind.h), of which the processor's best is chosen once.
namespace pindora::find {

// A word with the two of its bytes that are looked for first. A byte of the
// text passes for a byte of the word when setting the word byte's `bits` in it
// gives the word's byte. The bits are those in which the byte's capital
// differs (none where case counts or there is no capital); every capital lacks
// them, so both forms pass: exactly those two for A-Z and 192-222, and a few
// other bytes besides for 138, 140 and 159, which the comparison of the whole
// word then rules out. Where marks do not count, a byte of the text also
// passes when setting `markedBits` in it gives `marked`: these cover the
// letter's marked forms, which lie from 192 up (and Ø, Ŗ at 168, 170, with
// their small letters), and a few other bytes near them; `marks` says whether
// either chosen byte has marked forms.
//
// A plain view of bytes the WordFinder keeps, so that the loops touch no
// library type (the AVX2 loop is compiled for another processor).
struct Needle {
    const char* word = nullptr;  // folded unless case counts
    std::size_t size = 0;        // at least 1
    // The table a byte of the text is folded by before it is compared with
    // the word's (Folding); null where bytes compare as they are.
    const unsigned char* fold = nullptr;
    std::size_t at1 = 0, at2 = 0;  // places in the word, at1 <= at2 < size
    unsigned char bits1 = 0, bits2 = 0;
    bool marks = false;
    // For a byte without marked forms, its own byte and bits again.
    unsigned char marked1 = 0, marked2 = 0;
    unsigned char markedBits1 = 0, markedBits2 = 0;
};

// Each gives the first place in [begin, end) where the word stands, or null.
using Kernel = const char* (*)(const Needle&, const char* begin, const char* end);

const char* FindPlain(const Needle& needle, const char* begin, const char* end);
#if defined(__x86_64__)
const char* FindSse2(const Needle& needle, const char* begin, const char* end);
const char* FindAvx2(const Needle& needle, const char* begin, const char* end);
#endif

// The fastest kernel this processor runs, chosen on the first call.
Kernel BestKernel();

}  // namespace pindora::find
