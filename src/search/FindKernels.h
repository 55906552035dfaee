// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string>

#include "Converts/Converts.h"

// The loops that look for one word in raw bytes, for WordFinder: a plain one
// that runs anywhere, and vector ones for x86-64 chosen by what the processor
// has.
namespace pindora::find {

inline constexpr std::array<unsigned char, 256> kFold = [] {
    std::array<unsigned char, 256> table{};
    for (int b = 0; b < 256; ++b) table[b] = FoldByte(static_cast<unsigned char>(b));
    return table;
}();

// A word with the two of its bytes that are looked for first. A byte of the
// text passes for a byte of the word when setting the word byte's `bits` in it
// gives the word's byte. The bits are those in which the byte's capital
// differs (none where case counts or there is no capital); every capital lacks
// them, so both forms pass: exactly those two for A-Z and 192-222, and a few
// other bytes besides for 138, 140 and 159, which the comparison of the whole
// word then rules out.
struct Needle {
    std::string word;  // folded unless case counts
    bool caseSensitive = false;
    std::size_t at1 = 0, at2 = 0;  // places in the word, at1 <= at2 (equal for one byte)
    unsigned char bits1 = 0, bits2 = 0;

    // Whether the whole word stands at `text` (at least word.size() bytes).
    bool At(const char* text) const {
        if (caseSensitive) return std::memcmp(text, word.data(), word.size()) == 0;
        for (std::size_t k = 0; k < word.size(); ++k)
            if (kFold[static_cast<unsigned char>(text[k])] != static_cast<unsigned char>(word[k]))
                return false;
        return true;
    }
};

// Each gives the first place in [begin, end) where the word stands, or null.
using Kernel = const char* (*)(const Needle&, const char* begin, const char* end);

const char* FindPlain(const Needle& needle, const char* begin, const char* end);
#if defined(__x86_64__)
const char* FindSse2(const Needle& needle, const char* begin, const char* end);
const char* FindAvx2(const Needle& needle, const char* begin, const char* end);
#endif

// The fastest kernel this processor runs.
Kernel BestKernel();

}  // namespace pindora::find
