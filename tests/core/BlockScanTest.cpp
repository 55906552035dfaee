// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Converts/Converts.h"
#include "ScanOutcome.h"
#include "SearchModel.h"
#include "search/BlockScan.h"
#include "search/WordList.h"

// The block scan held against the model's line-by-line scan on generated catalogues:
// the same lines in the same order, the same stop at the cap, and the same
// failure after the same lines when the file cannot be read to its end.
namespace pindora {
namespace {

// Bytes that make the line rule and the folding table work: line ends, the
// end of data, byte 0, both forms of folded letters and the bytes next to
// them that do not fold.
const unsigned char kBytes[] = {'a', 'A', 'k', 'K', 'z', ' ', '0', 13,  13,  10,  10,
                                26,  0,   138, 154, 140, 156, 159, 255, 192, 224, 196,
                                228, 222, 254, 215, 247, 142, 158, 223, 'Z', '@', '`'};

class Generator {
public:
    explicit Generator(unsigned seed) : random_(seed) {}

    std::size_t Below(std::size_t n) { return random_() % n; }
    bool OneIn(std::size_t n) { return Below(n) == 0; }

    // Lines of a few bytes from kBytes, now and then a long one, with all
    // kinds of line ends; a byte 26 may stand anywhere.
    std::string Catalogue() {
        std::string text;
        const std::size_t lines = Below(40);
        const unsigned char* alphabet = kBytes;
        const std::size_t letters = OneIn(3) ? 8 : std::size(kBytes);  // few bytes: many hits
        for (std::size_t i = 0; i < lines; ++i) {
            const std::size_t length = OneIn(12) ? Below(300) : Below(12);
            for (std::size_t k = 0; k < length; ++k) {
                unsigned char byte = alphabet[Below(letters)];
                if (byte == 26 && !OneIn(4)) byte = 'a';  // keep most of the text in play
                text += static_cast<char>(byte);
            }
            static const char* const kEnds[] = {"\r\n", "\r\n", "\r", "\r\r\n", "\n", ""};
            text += kEnds[Below(std::size(kEnds))];
        }
        if (OneIn(3))
            text +=
                "\x1a"
                "a\r\n";
        return text;
    }

    // One to three words, mostly taken from one place of the catalogue so
    // that they are found on one line, folded where case does not count (but
    // now and then not).
    WordList Words(const std::string& catalogue, bool caseSensitive) {
        WordList words;
        const std::size_t count = 1 + Below(3);
        const std::size_t place = Below(catalogue.size() + 1);
        for (std::size_t i = 0; i < count; ++i) {
            std::string word;
            const std::size_t length = OneIn(10) ? 0 : 1 + Below(3);
            if (!catalogue.empty() && !OneIn(6)) {
                const std::size_t at = std::min(place + Below(6), catalogue.size() - 1);
                word = catalogue.substr(at, length);
                // Mostly a part of one line (a line end ends it).
                if (!OneIn(8)) word = word.substr(0, std::max<std::size_t>(word.find('\r'), 1));
            } else {
                for (std::size_t k = 0; k < length; ++k)
                    word += static_cast<char>(kBytes[Below(std::size(kBytes))]);
            }
            if (!caseSensitive && !OneIn(10)) word = FoldCase(word);
            words.push_back(word);
        }
        return words;
    }

    // Where the source fails: mostly never; else right at a line end, or
    // anywhere.
    std::size_t FailAfter(const std::string& catalogue) {
        if (OneIn(2)) return std::string::npos;
        std::size_t at = Below(catalogue.size() + 1);
        if (OneIn(2)) {
            const std::size_t cr = catalogue.find('\r', at);
            at = cr == std::string::npos ? catalogue.size() : cr + Below(3);
        }
        return at;
    }

private:
    std::mt19937 random_;
};

using test::ScanLineByLine;
using test::ScanOutcome;
using test::ScanWith;

}  // namespace

namespace test {
void PrintTo(const ScanOutcome& outcome, std::ostream* out) {
    *out << "failure " << outcome.failure << ", lines";
    for (const std::string& line : outcome.lines)
        *out << " [" << testing::PrintToString(line) << "]";
}
}  // namespace test

namespace {

std::string Label(unsigned seed, const WordList& words, bool caseSensitive, int cap,
                  std::size_t blockSize, std::size_t failAfter) {
    std::string label = "seed " + std::to_string(seed) + ", words";
    for (const std::string& word : words) label += " [" + testing::PrintToString(word) + "]";
    label += caseSensitive ? ", case counts" : ", case ignored";
    label += ", cap " + std::to_string(cap) + ", block " + std::to_string(blockSize);
    if (failAfter != std::string::npos) label += ", fails after " + std::to_string(failAfter);
    return label;
}

TEST(BlockScan, AgreesWithTheModelLineByLine) {
    const std::size_t kBlockSizes[] = {1, 2, 3, 7, 64, CatalogueReader::kBlockSize};
    const int kCaps[] = {1, 2, 3, 40, 1000};
    for (unsigned seed = 1; seed <= 10000; ++seed) {
        Generator generate(seed);
        const std::string catalogue = generate.Catalogue();
        const bool caseSensitive = generate.OneIn(3);
        const WordList words = generate.Words(catalogue, caseSensitive);
        const int cap = kCaps[generate.Below(std::size(kCaps))];
        const std::size_t blockSize = kBlockSizes[generate.Below(std::size(kBlockSizes))];
        const std::size_t failAfter = generate.FailAfter(catalogue);
        SCOPED_TRACE(Label(seed, words, caseSensitive, cap, blockSize, failAfter));

        const ScanOutcome expected =
            ScanWith(ScanLineByLine, catalogue, failAfter, blockSize, words, caseSensitive, cap);
        EXPECT_EQ(ScanWith(ScanBlocks, catalogue, failAfter, blockSize, words, caseSensitive, cap),
                  expected);
        if (HasFailure()) break;  // one case in full is enough to go on
    }
}

// Hand-made cases at the edges of blocks and lines, each at every small block
// size, against the lines the rule gives.
struct EdgeCase {
    const char* label;
    std::string catalogue;
    WordList words;  // folded
    std::vector<std::string> lines;
};

TEST(BlockScan, FindsWordsAtTheEdges) {
    const std::string longLine = std::string(700, 'x') + "Koht" + std::string(700, 'y');
    const EdgeCase cases[] = {
        {"word at the start and the end of the data",
         "koht\r\nx\r\nkoht",
         {"koht"},
         {"koht", "koht"}},
        {"capitals fold",
         "K\xc4\xd5T\r\nk\xe4\xf5t\r\n",
         {"k\xe4\xf5t"},
         {"K\xc4\xd5T", "k\xe4\xf5t"}},
        {"the other words on the same line only",
         "a\r\nb\r\nab\r\nba\r\n",
         {"b", "a"},
         {"ab", "ba"}},
        {"a word starting with a line feed", "x\r\nab\r\n\nab\r\n", {"\nab"}, {"\nab"}},
        {"line feed without a carriage return is in the line", "a\nb\r\n", {"a\nb"}, {"a\nb"}},
        {"nothing after byte 26", "ka\r\nkb\x1akc\r\n", {"k"}, {"ka", "kb"}},
        {"a word with a carriage return", "a\rb\r\n", {"a\rb"}, {}},
        {"a word with a capital never matches folded lines", "Koht\r\n", {"Koht"}, {}},
        {"empty word", "koht\r\n", {"koht", ""}, {}},
        {"a line longer than the block", longLine + "\r\nkoht\r\n", {"koht"}, {longLine, "koht"}},
    };
    for (const std::size_t blockSize : {1, 2, 3, 5, 64, 1024}) {
        for (const EdgeCase& c : cases) {
            SCOPED_TRACE(std::string(c.label) + ", block " + std::to_string(blockSize));
            const ScanOutcome expected{c.lines, 0};
            for (const test::ScanFunction scan : {ScanBlocks, ScanLineByLine})
                EXPECT_EQ(
                    ScanWith(scan, c.catalogue, std::string::npos, blockSize, c.words, false, 40),
                    expected);
        }
    }
}

// The line test: the search text as typed, one catalogue line, and whether
// it is listed.
struct MatchCase {
    const char* label;
    std::string text;
    bool caseSensitive;
    std::string line;
    bool matches;
};

TEST(BlockScan, ListsALineThatHoldsEveryWord) {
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
        {"no words match nothing", "", false, "anything", false},
        {"no words match nothing, case counts", "", true, "anything", false},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.label);
        WordList words;
        BuildWords(c.text, c.caseSensitive, words);
        const ScanOutcome expected{
            c.matches ? std::vector<std::string>{c.line} : std::vector<std::string>{}, 0};
        for (const test::ScanFunction scan : {ScanBlocks, ScanLineByLine})
            EXPECT_EQ(
                ScanWith(scan, c.line + "\r\n", std::string::npos, 64, words, c.caseSensitive, 40),
                expected);
    }
}

}  // namespace
}  // namespace pindora
