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

TEST(FoldCase, KeepsLengthAndArgument) {
    const std::string text = "TARTU \xc4\xd5\xd6\xdc \xd7 \x8e\x9e\xdf 12,.";
    EXPECT_EQ(FoldCase(text), "tartu \xe4\xf5\xf6\xfc \xf7 \x8e\x9e\xdf 12,.");
    EXPECT_EQ(text, "TARTU \xc4\xd5\xd6\xdc \xd7 \x8e\x9e\xdf 12,.");
    EXPECT_EQ(FoldCase(""), "");
    EXPECT_EQ(FoldCase(std::string("A\0B", 3)), std::string("a\0b", 3));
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

struct MatchCase {
    const char* label;
    std::string text;
    Folding folding;
    std::string line;
    bool matches;
};

TEST(LineMatcher, NeedsEveryWord) {
    const MatchCase cases[] = {
        {"word anywhere", "rtu", {}, "Tartu linn", true},
        {"every word", "tartu linn", {}, "Linn Tartu", true},
        {"one word missing", "tartu vald", {}, "Tartu linn", false},
        {"case ignored", "Tartu", {}, "TARTU", true},
        {"case counts", "Tartu", {true}, "TARTU", false},
        {"case counts, equal", "Tartu", {true}, "xTartux", true},
        {"estonian capitals fold", "\xe4\xe4nekivi", {}, "\xc4\xc4NEKIVI", true},
        {"overlapping words", "tar tartu", {}, "Tartu", true},
        {"same word twice", "tartu tartu", {}, "Tartu", true},
        {"empty word matches nothing", "tartu  linn", {}, "tartu  linn", false},
        {"leading blank matches nothing", " tartu", {}, " tartu", false},
        {"one blank matches nothing", " ", {}, " ", false},
        {"trailing blank changes nothing", "tartu ", {}, "Tartu", true},
        {"tab in word needs the tab", "a\tb", {}, "a b", false},
        {"tab in word with the tab", "a\tb", {}, "xa\tbx", true},
        {"empty line", "a", {}, "", false},
        {"byte 0 in line", "b", {}, std::string("a\0b", 3), true},
        {"marks count in the first search", "parnu", {}, "P\xe4rnu", false},
        {"marks ignored in the line", "parnu", {false, true}, "P\xe4rnu linn", true},
        {"marks ignored in the query", "p\xe4rn\xfc", {false, true}, "Parnu", true},
        {"wrong marks", "p\xe2rnu", {false, true}, "P\xe4rnu", true},
        {"case counts: O with tilde is O", "VO", {true, true}, "V\xd5RU", true},
        {"case counts: O with tilde is not o", "vo", {true, true}, "V\xd5RU", false},
        {"capital O with stroke is o where case is ignored", "o", {false, true}, "\xa8", true},
        {"ae ligature stays", "a", {false, true}, "\xbf", false},
        {"sharp s stays", "s", {false, true}, "\xdf", false},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.label);
        WordList words;
        BuildWords(c.text, c.folding, words);
        LineMatcher matcher(words);
        EXPECT_EQ(matcher.Matches(c.line, c.folding), c.matches);
    }
}

TEST(LineMatcher, EmptyListMatchesNothing) {
    WordList words;
    LineMatcher matcher(words);
    for (const bool caseSensitive : {false, true})
        for (const bool marksIgnored : {false, true})
            EXPECT_FALSE(matcher.Matches("anything", {caseSensitive, marksIgnored}));
}

}  // namespace
}  // namespace pindora
