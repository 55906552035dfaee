// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "ScanOutcome.h"
#include "SearchModel.h"
#include "search/BlockScan.h"
#include "search/WordList.h"

// The block scan held against the model's line-by-line scan on generated catalogues:
// the same lines in the same order, the same stop at the cap, and the same
// failure after the same lines when the file cannot be read to its end.
namespace pindora {
namespace {

// Bytes that make the line rule and the fold tables work: line ends, the end
// of data, byte 0, both forms of folded letters and the bytes next to them
// that do not fold, letters with a mark and with a stroke, and a letter
// without a mark from 128 up (\xe6, byte 191).
const unsigned char kBytes[] = {'a', 'A', 'k', 'K', 'z', ' ', '0', 13,  13,  10,  10,
                                26,  0,   138, 154, 140, 156, 159, 255, 192, 224, 196,
                                228, 222, 254, 215, 247, 142, 158, 223, 'Z', '@', '`',
                                'o', 'O', 213, 245, 168, 184, 191, 205, 237};
// Few bytes: base letters and their marked forms, many hits where marks do
// not count.
const unsigned char kMarked[] = {'a', 'A', 'o', 'O', 196, 228, 213, 245, 168, 184, ' ', 13};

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
        const bool marked = OneIn(4);
        const unsigned char* alphabet = marked ? kMarked : kBytes;
        // Few bytes: many hits.
        const std::size_t letters = marked ? std::size(kMarked) : OneIn(3) ? 8 : std::size(kBytes);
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
    // that they are found on one line, folded as the search folds them (but
    // now and then not).
    WordList Words(const std::string& catalogue, const Folding& folding) {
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
            if (!folding.ByteForByte() && !OneIn(10)) {
                std::string folded;
                FoldInto(word, folding, folded);
                word = folded;
            }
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

std::string Label(unsigned seed, const WordList& words, const Folding& folding, int cap,
                  std::size_t blockSize, std::size_t failAfter) {
    std::string label = "seed " + std::to_string(seed) + ", words";
    for (const std::string& word : words) label += " [" + testing::PrintToString(word) + "]";
    label += folding.caseSensitive ? ", case counts" : ", case ignored";
    if (folding.marksIgnored) label += ", marks ignored";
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
        const Folding folding{generate.OneIn(3), generate.OneIn(2)};
        const WordList words = generate.Words(catalogue, folding);
        const int cap = kCaps[generate.Below(std::size(kCaps))];
        const std::size_t blockSize = kBlockSizes[generate.Below(std::size(kBlockSizes))];
        const std::size_t failAfter = generate.FailAfter(catalogue);
        SCOPED_TRACE(Label(seed, words, folding, cap, blockSize, failAfter));

        const ScanOutcome expected =
            ScanWith(ScanLineByLine, catalogue, failAfter, blockSize, words, folding, cap);
        EXPECT_EQ(ScanWith(ScanBlocks, catalogue, failAfter, blockSize, words, folding, cap),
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
    Folding folding = {};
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
        {"marks ignored",
         "P\xc4RNU\r\nP\xe4rnu\r\nParnu\r\nPornu\r\n",
         {"parnu"},
         {"P\xc4RNU", "P\xe4rnu", "Parnu"},
         {false, true}},
        {"marks ignored, case counts",
         "P\xc4RNU\r\nP\xe4rnu\r\nParnu\r\n",
         {"Parnu"},
         {"P\xe4rnu", "Parnu"},
         {true, true}},
        {"a word with a mark never matches lines folded without marks",
         "P\xe4rnu\r\n",
         {"p\xe4rnu"},
         {},
         {false, true}},
        {"marked letters all around a plain word",
         "\xe4\xf5\xf6\xfc\xe4\xf5V\xd5RU\xe4\xf5\xf6\xfc\xe4\xf5\xf6\xfc\r\n",
         {"voru"},
         {"\xe4\xf5\xf6\xfc\xe4\xf5V\xd5RU\xe4\xf5\xf6\xfc\xe4\xf5\xf6\xfc"},
         {false, true}},
    };
    for (const std::size_t blockSize : {1, 2, 3, 5, 64, 1024}) {
        for (const EdgeCase& c : cases) {
            SCOPED_TRACE(std::string(c.label) + ", block " + std::to_string(blockSize));
            const ScanOutcome expected{c.lines, 0};
            for (const test::ScanFunction scan : {ScanBlocks, ScanLineByLine})
                EXPECT_EQ(ScanWith(scan, c.catalogue, std::string::npos, blockSize, c.words,
                                   c.folding, 40),
                          expected);
        }
    }
}

// The line test: the search text as typed, one catalogue line, and whether
// it is listed.
struct MatchCase {
    const char* label;
    std::string text;
    Folding folding;
    std::string line;
    bool matches;
};

TEST(BlockScan, ListsALineThatHoldsEveryWord) {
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
        {"no words match nothing", "", {}, "anything", false},
        {"no words match nothing, case counts", "", {true}, "anything", false},
        {"no words match nothing, marks ignored", "", {false, true}, "anything", false},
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
        const ScanOutcome expected{
            c.matches ? std::vector<std::string>{c.line} : std::vector<std::string>{}, 0};
        for (const test::ScanFunction scan : {ScanBlocks, ScanLineByLine})
            EXPECT_EQ(ScanWith(scan, c.line + "\r\n", std::string::npos, 64, words, c.folding, 40),
                      expected);
    }
}

}  // namespace
}  // namespace pindora
