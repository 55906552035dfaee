#include <gtest/gtest.h>

#include <string>

#include "Converts/Converts.h"
#include "search/WordList.h"

namespace pindora {
namespace {

TEST(FoldCase, FoldsExactlyTheTableBytes) {
    for (int b = 0; b < 256; ++b) {
        int expected = b;
        if ((b >= 'A' && b <= 'Z') || (b >= 192 && b <= 222)) expected = b + 32;
        if (b == 138) expected = 154;
        if (b == 140) expected = 156;
        if (b == 159) expected = 255;
        const std::string folded = FoldCase(std::string(1, static_cast<char>(b)));
        ASSERT_EQ(folded.size(), 1u);
        EXPECT_EQ(static_cast<unsigned char>(folded[0]), expected) << "byte " << b;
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
    bool caseSensitive;
    WordList words;
};

TEST(BuildWords, SplitsAtEachBlankOnly) {
    const SplitCase cases[] = {
        {"one word", "tartu", false, {"tartu"}},
        {"folded", "TaRTU Linn", false, {"tartu", "linn"}},
        {"case kept", "TaRTU Linn", true, {"TaRTU", "Linn"}},
        {"two blanks give an empty word", "tartu  linn", false, {"tartu", "", "linn"}},
        {"leading blank", " tartu", false, {"", "tartu"}},
        {"one trailing blank changes nothing", "tartu ", false, {"tartu"}},
        {"two trailing blanks", "tartu  ", false, {"tartu", ""}},
        {"one blank", " ", false, {""}},
        {"empty text", "", false, {}},
        {"tab belongs to the word", "a\tb c", false, {"a\tb", "c"}},
        {"a repeated word stands once", "aa bb aa aa", false, {"aa", "bb"}},
        {"repeated after folding", "Aa aA", false, {"aa"}},
        {"different in case when case counts", "Aa aA", true, {"Aa", "aA"}},
        {"one empty word of many", " a  b  ", false, {"", "a", "b"}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.label);
        WordList words = {"left over"};
        BuildWords(c.text, c.caseSensitive, words);
        EXPECT_EQ(words, c.words);
    }
}

struct MatchCase {
    const char* label;
    std::string text;
    bool caseSensitive;
    std::string line;
    bool matches;
};

TEST(LineMatcher, NeedsEveryWord) {
    const MatchCase cases[] = {
        {"word anywhere", "rtu", false, "Tartu linn", true},
        {"every word", "tartu linn", false, "Linn Tartu", true},
        {"one word missing", "tartu vald", false, "Tartu linn", false},
        {"case ignored", "Tartu", false, "TARTU", true},
        {"case counts", "Tartu", true, "TARTU", false},
        {"case counts, equal", "Tartu", true, "xTartux", true},
        {"estonian capitals fold", "\xe4\xe4nekivi", false, "\xc4\xc4NEKIVI", true},
        {"overlapping words", "tar tartu", false, "Tartu", true},
        {"same word twice", "tartu tartu", false, "Tartu", true},
        {"empty word matches nothing", "tartu  linn", false, "tartu  linn", false},
        {"leading blank matches nothing", " tartu", false, " tartu", false},
        {"one blank matches nothing", " ", false, " ", false},
        {"trailing blank changes nothing", "tartu ", false, "Tartu", true},
        {"tab in word needs the tab", "a\tb", false, "a b", false},
        {"tab in word with the tab", "a\tb", false, "xa\tbx", true},
        {"empty line", "a", false, "", false},
        {"byte 0 in line", "b", false, std::string("a\0b", 3), true},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.label);
        WordList words;
        BuildWords(c.text, c.caseSensitive, words);
        LineMatcher matcher(words);
        EXPECT_EQ(matcher.Matches(c.line, c.caseSensitive), c.matches);
    }
}

TEST(LineMatcher, EmptyListMatchesNothing) {
    WordList words;
    LineMatcher matcher(words);
    EXPECT_FALSE(matcher.Matches("anything", false));
    EXPECT_FALSE(matcher.Matches("anything", true));
}

}  // namespace
}  // namespace pindora
