// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FakeWindow.h"
#include "Sources.h"
#include "base/Exception.h"
#include "search/SearchRun.h"

namespace pindora {
namespace {

using test::CatalogueDir;
using test::FakeWindow;
using test::Lines;
using Transcript = std::vector<std::string>;

const std::string kTooMany = "Kirjuta palun t\xe4psem otsingus\xf5na (\xfcle 40 vastuse).";

// A run over a folder that records which files it opened.
struct Searching {
    FakeWindow window;
    std::vector<std::string> opened;
    SearchRun run;

    explicit Searching(const CatalogueDir& dir)
        : run(window.Ports(), dir.Dir(), [this](const std::string& path) {
              opened.push_back(path.substr(path.rfind('/') + 1));
              return SearchRun::DefaultOpener()(path);
          }) {}
};

TEST(SearchRun, RecordsTheWholeRun) {
    CatalogueDir dir("Tartu, Tartu maakond\r\nNarva\r\n\x1a", "Tartu k\xfcla\r\n\x1a");
    Searching r(dir);
    r.window.text = "tartu";
    r.run.GetData();
    EXPECT_EQ(r.window.transcript, (Transcript{
                                       "clear",
                                       "status Otsin...",
                                       "cursor busy",
                                       "line Tartu, Tartu maakond",
                                       "cursor default",
                                       "yield",
                                       "cursor busy",
                                       "line Tartu k\xfcla",
                                       "cursor default",
                                       "status Valmis.",
                                   }));
    EXPECT_FALSE(r.run.Busy());
    EXPECT_FALSE(r.run.StopSearch());
    EXPECT_EQ(r.run.Words(), (WordList{"tartu"}));
}

TEST(SearchRun, EmptyTextClearsAndOpensNothing) {
    CatalogueDir dir("a\r\n", "a\r\n");
    Searching r(dir);
    r.window.lines = {"old"};
    r.window.status = "Valmis.";
    r.run.GetData();
    EXPECT_EQ(r.window.transcript, (Transcript{"clear", "status "}));
    EXPECT_TRUE(r.opened.empty());
}

struct CapCase {
    const char* label;
    Scope scope;
    int towns, rural;  // matching lines in each file
    int expectTowns, expectRural;
    std::vector<std::string> opened;
    std::string status;
};

TEST(SearchRun, ScopeAndTheCapOfForty) {
    const CapCase cases[] = {
        {"25 + 30 fills up with rural lines",
         Scope::All,
         25,
         30,
         25,
         15,
         {"Linnad.dat", "Maa.dat"},
         kTooMany},
        {"40 towns: the rural file is not opened",
         Scope::All,
         40,
         0,
         40,
         0,
         {"Linnad.dat"},
         kTooMany},
        {"50 towns stop at 40", Scope::All, 50, 5, 40, 0, {"Linnad.dat"}, kTooMany},
        {"39 + 1 is exactly 40", Scope::All, 39, 1, 39, 1, {"Linnad.dat", "Maa.dat"}, kTooMany},
        {"towns only", Scope::Towns, 12, 30, 12, 0, {"Linnad.dat"}, "Valmis."},
        {"rural only", Scope::Rural, 12, 30, 0, 30, {"Maa.dat"}, "Valmis."},
        {"no match", Scope::All, 0, 0, 0, 0, {"Linnad.dat", "Maa.dat"}, "Valmis."},
    };
    for (const CapCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Matching lines interleaved with others, to show that file order holds.
        CatalogueDir dir(Lines("koht", c.towns) + Lines("muu", 5), Lines("koht", c.rural, 101));
        Searching r(dir);
        r.window.text = "koht";
        r.window.scope = c.scope;
        r.run.GetData();

        std::vector<std::string> expected;
        for (int i = 1; i <= c.expectTowns; ++i) expected.push_back("koht " + std::to_string(i));
        for (int i = 101; i < 101 + c.expectRural; ++i)
            expected.push_back("koht " + std::to_string(i));
        EXPECT_EQ(r.window.lines, expected);
        EXPECT_EQ(r.opened, c.opened);
        EXPECT_EQ(r.window.status, c.status);
        EXPECT_EQ(r.window.busyCursors, 0);
    }
}

TEST(SearchRun, WithoutTheCapEveryLineIsListed) {
    CatalogueDir dir(Lines("koht", 50), Lines("koht", 30, 101));
    FakeWindow window;
    window.text = "koht";
    SearchRun run(window.Ports(), dir.Dir(), SearchRun::DefaultOpener(), SearchRun::NoCap);
    run.GetData();
    EXPECT_EQ(window.lines.size(), 80u);
    EXPECT_EQ(window.lines.back(), "koht 130");
    EXPECT_EQ(window.status, "Valmis.");
}

TEST(SearchRun, InputDuringTheYieldStopsTheRun) {
    CatalogueDir dir(Lines("koht", 40), Lines("koht", 5, 101));
    Searching r(dir);
    r.window.text = "koht";
    r.window.scope = Scope::Towns;  // a towns run with 40 lines would ask for more
    r.window.atYield = {[&] { r.run.RequestStop(); }};
    r.run.GetData();
    EXPECT_EQ(r.window.lines.size(), 40u);
    EXPECT_EQ(r.window.status, "Valmis.");
    EXPECT_FALSE(r.run.StopSearch());

    // With scope All the rural file is opened and closed without a line read.
    Searching all(dir);
    all.window.text = "koht 10";
    all.window.atYield = {[&] { all.run.RequestStop(); }};
    all.run.GetData();
    EXPECT_EQ(all.window.lines, (std::vector<std::string>{"koht 10"}));
    EXPECT_EQ(all.opened, (std::vector<std::string>{"Linnad.dat", "Maa.dat"}));
    EXPECT_EQ(all.window.status, "Valmis.");
}

TEST(SearchRun, ACallInsideTheRunDoesNothing) {
    CatalogueDir dir("koht\r\n", "koht\r\n");
    Searching r(dir);
    r.window.text = "koht";
    r.window.atYield = {[&] {
        EXPECT_TRUE(r.run.Busy());
        r.run.GetData();
    }};
    r.run.GetData();
    EXPECT_EQ(r.window.lines, (std::vector<std::string>{"koht", "koht"}));
    EXPECT_EQ(std::count(r.window.transcript.begin(), r.window.transcript.end(), "clear"), 1);
}

TEST(SearchRun, CaseOptionIsReadPerFile) {
    CatalogueDir dir("Koht\r\nkoht\r\n", "Koht\r\nkoht\r\n");
    Searching r(dir);
    r.window.text = "koht";
    // Words were folded; switching to case-sensitive mid-run compares the
    // rural lines as read.
    r.window.atYield = {[&] { r.window.caseDown = true; }};
    r.run.GetData();
    EXPECT_EQ(r.window.lines, (std::vector<std::string>{"Koht", "koht", "koht"}));
}

TEST(SearchRun, UnencodableCharacterMatchesNothing) {
    CatalogueDir dir("a?b\r\n", "a?b\r\n");
    Searching r(dir);
    r.window.text = "a?b";
    r.window.lossy = true;
    r.run.GetData();
    EXPECT_TRUE(r.window.lines.empty());
    EXPECT_EQ(r.window.status, "Valmis.");
}

TEST(SearchRun, MissingRuralFileKeepsTheTownLines) {
    CatalogueDir dir("koht 1\r\nkoht 2\r\n", "koht 3\r\n");
    dir.Remove(FileMaa);
    Searching r(dir);
    r.window.text = "koht";
    try {
        r.run.GetData();
        FAIL() << "no failure";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.ErrorCode(), 2);
        EXPECT_STREQ(e.what(), "File not found");
    }
    EXPECT_EQ(r.window.lines, (std::vector<std::string>{"koht 1", "koht 2"}));
    EXPECT_EQ(r.window.status, "Otsin...");
    EXPECT_EQ(r.window.busyCursors, 0);
    EXPECT_EQ(r.window.transcript.back(), "cursor default");
    EXPECT_FALSE(r.run.Busy());
    EXPECT_FALSE(r.run.StopSearch());

    // The next search goes on normally once the file is back.
    dir.Write(FileMaa, "koht 3\r\n");
    r.run.GetData();
    EXPECT_EQ(r.window.lines.size(), 3u);
    EXPECT_EQ(r.window.status, "Valmis.");
}

TEST(SearchRun, ReadFailureMidFileSkipsTheRest) {
    FakeWindow window;
    window.text = "koht";
    int opens = 0;
    SearchRun run(window.Ports(), "/nowhere/", [&](const std::string&) {
        ++opens;
        // Fails once the first two lines have gone.
        return CatalogueReader(
            std::make_unique<test::MemorySource>("koht 1\r\nkoht 2\r\nkoht 3\r\n", 16, 1005), 4);
    });
    EXPECT_THROW(run.GetData(), EInOutError);
    EXPECT_EQ(window.lines, (std::vector<std::string>{"koht 1", "koht 2"}));
    EXPECT_EQ(opens, 1);  // no yield, no rural file
    EXPECT_EQ(window.status, "Otsin...");
    EXPECT_EQ(window.busyCursors, 0);
    EXPECT_FALSE(run.Busy());
}

}  // namespace
}  // namespace pindora
