// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "Converts/CaseFold.h"
#include "search/WordList.h"

namespace pindora {
namespace {

// The folding pairs written out one by one: each capital of the first text
// folds to the letter at the same place in the second; every other byte of
// the 256 stays as it is.
TEST(FoldCase, FoldsExactlyTheTableBytes) {
    const std::string capitals =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
        "\x8a\x8c\x9f"
        "\xc0\xc1\xc2\xc3\xc4\xc5\xc6\xc7\xc8\xc9\xca\xcb\xcc\xcd\xce\xcf"
        "\xd0\xd1\xd2\xd3\xd4\xd5\xd6\xd7\xd8\xd9\xda\xdb\xdc\xdd\xde";
    const std::string smalls =
        "abcdefghijklmnopqrstuvwxyz"
        "\x9a\x9c\xff"
        "\xe0\xe1\xe2\xe3\xe4\xe5\xe6\xe7\xe8\xe9\xea\xeb\xec\xed\xee\xef"
        "\xf0\xf1\xf2\xf3\xf4\xf5\xf6\xf7\xf8\xf9\xfa\xfb\xfc\xfd\xfe";
    ASSERT_EQ(capitals.size(), smalls.size());
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const std::size_t at = capitals.find(byte);
        const char expected = at == std::string::npos ? byte : smalls[at];
        EXPECT_EQ(FoldCase(std::string(1, byte)), std::string(1, expected)) << "byte " << b;
    }
}

TEST(FoldCase, KeepsLengthAndOverwritesTheBuffer) {
    EXPECT_EQ(FoldCase("TARTU \xc4\xd5\xd6\xdc \xd7 \x8e\x9e\xdf 12,."),
              "tartu \xe4\xf5\xf6\xfc \xf7 \x8e\x9e\xdf 12,.");
    EXPECT_EQ(FoldCase(""), "");
    EXPECT_EQ(FoldCase(std::string("A\0B", 3)), std::string("a\0b", 3));
    // A buffer kept from line to line holds nothing of a longer line before.
    std::string buffer = "A LONGER LINE FOLDED BEFORE";
    FoldCaseInto("P\xc4RNU", buffer);
    EXPECT_EQ(buffer, "p\xe4rnu");
}

struct SplitCase {
    const char* label;
    std::string text;
    Folding folding;
    WordList words;
};

TEST(BuildWords, SplitsAtEachBlankOnly) {
    const SplitCase cases[] = {
        {"one word", "tartu", {}, {"tartu"}},
        {"folded", "TaRTU Linn", {}, {"tartu", "linn"}},
        {"case kept", "TaRTU Linn", {true}, {"TaRTU", "Linn"}},
        {"two blanks give an empty word", "tartu  linn", {}, {"tartu", "", "linn"}},
        {"leading blank", " tartu", {}, {"", "tartu"}},
        {"one trailing blank changes nothing", "tartu ", {}, {"tartu"}},
        {"two trailing blanks", "tartu  ", {}, {"tartu", ""}},
        {"one blank", " ", {}, {""}},
        {"empty text", "", {}, {}},
        {"tab belongs to the word", "a\tb c", {}, {"a\tb", "c"}},
        {"a repeated word stands once", "aa bb aa aa", {}, {"aa", "bb"}},
        {"repeated after folding", "Aa aA", {}, {"aa"}},
        {"different in case when case counts", "Aa aA", {true}, {"Aa", "aA"}},
        {"marks ignored, case too", "P\xc4rn\xfc \xd5", {false, true}, {"parnu", "o"}},
        {"marks ignored, case kept", "P\xc4rn\xfc \xd5", {true, true}, {"PArnu", "O"}},
        {"the same without marks stands once", "p\xe4rnu parnu", {false, true}, {"parnu"}},
        {"one empty word of many", " a  b  ", {}, {"", "a", "b"}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.label);
        WordList words = {"left over"};
        BuildWords(c.text, c.folding, words);
        EXPECT_EQ(words, c.words);
    }
}

}  // namespace
}  // namespace pindora
