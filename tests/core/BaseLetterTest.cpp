// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

// The sources it is held against, iconv and ICU, are not built for Windows;
// the table is the same on every system and is checked where they are.
#if !__has_include(<iconv.h>) || !__has_include(<unicode/normalizer2.h>)
TEST(BaseLetter, EveryLetterOfTheCodePageByItsDecomposition) {
    GTEST_SKIP() << "iconv and ICU are not built for Windows; checked in the Linux build";
}
#else
#include <iconv.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <string>

#include "Converts/BaseLetter.h"

// BaseLetter held against sources of its own: the C library's iconv says which
// character each byte of Windows-1257 is and which byte a base letter has, and
// ICU's canonical decomposition (NFD) says which letter carries a mark and
// which letter is under it.
namespace pindora {
namespace {

// The code point of a byte of Windows-1257 by iconv, or -1 where the code page
// leaves the byte undefined.
int CodePointOf(unsigned char byte) {
    iconv_t cd = iconv_open("UTF-32LE", "WINDOWS-1257");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[4] = {};
    char* from = in;
    auto* to = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1, outLeft = 4;
    const std::size_t done = iconv(cd, &from, &inLeft, &to, &outLeft);
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1)) return -1;
    return out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24;
}

// The letter under the marks of `cp` by its canonical decomposition: the
// first code point, when every one after it is a combining mark; else `cp`.
UChar32 Undecorated(UChar32 cp) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    const icu::UnicodeString decomposed = nfd->normalize(icu::UnicodeString(cp), status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    const UChar32 base = decomposed.char32At(0);
    for (int32_t i = decomposed.moveIndex32(0, 1); i < decomposed.length();
         i = decomposed.moveIndex32(i, 1))
        if (u_charType(decomposed.char32At(i)) != U_NON_SPACING_MARK) return cp;
    return base;
}

TEST(BaseLetter, EveryLetterOfTheCodePageByItsDecomposition) {
    // Letters that decomposition leaves whole but that the search takes as
    // their base letter: the stroke is a mark to the user as well.
    const std::pair<UChar32, char> kStroked[] = {
        {0x141, 'L'}, {0x142, 'l'}, {0xD8, 'O'}, {0xF8, 'o'}};
    int marked = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const int cp = CodePointOf(static_cast<unsigned char>(byte));
        SCOPED_TRACE("byte " + std::to_string(byte) + ", U+" + std::to_string(cp));
        const auto got = BaseLetter(static_cast<unsigned char>(byte));
        if (cp < 0) {
            EXPECT_EQ(got, byte) << "a byte the code page leaves undefined stays";
            continue;
        }
        int expected = byte;
        const UChar32 base = Undecorated(cp);
        if (base != cp && u_isalpha(cp)) {
            ASSERT_LT(base, 0x80) << "every base letter is a Latin letter A to Z";
            expected = base;
        }
        for (const auto& [stroked, plain] : kStroked)
            if (cp == stroked) expected = plain;
        EXPECT_EQ(got, expected);
        if (expected != byte) ++marked;
    }
    // ä õ ö ü š ž and the rest, in both cases: 30 capitals and 30 small
    // letters, Ŗ ŗ and the four with a stroke.
    EXPECT_EQ(marked, 64);
}

}  // namespace
}  // namespace pindora
#endif
