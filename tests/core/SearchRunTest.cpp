// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CatalogueDir.h"
#include "Converts/Cp1257.h"
#include "FakeWindow.h"
#include "Sources.h"
#include "base/Exception.h"
#include "base/Texts.h"
#include "search/SearchRun.h"

namespace pindora {
namespace {

using test::CatalogueDir;
using test::FakeWindow;
using test::Lines;
using Transcript = std::vector<std::string>;

// Runs SearchRun over small catalogues and a fake window that records what the run does to it:
// clearing, status, cursor, lines and yields. GetData searches the towns file, yields, then
// searches the rural file; if nothing was found it does so once more with marks ignored. Callbacks
// in atYield act as the user in the middle of a run. Openers passed to the run record the files or
// put a failing source in place of one, and the tests check what is left after a stop or a
// failure.
const std::string kTooMany = "Kirjuta palun t\xe4psem otsingus\xf5na (\xfcle 40 vastuse).";

// A run over a folder that records which files it opened.
struct Searching {
    // The order of the members counts: the run is built from the window's ports, and its opener
    // writes to opened, so both have to exist before it.
    FakeWindow window;
    std::vector<std::string> opened;
    SearchRun run;

    // The opener keeps a pointer to this object, so a Searching has to stay where it was built; a
    // copy's run would go on recording into the first one.
    explicit Searching(const CatalogueDir& dir)
        : run(window.Ports(), dir.Dir(), [this](const std::string& path) {
              // What follows the last slash is the file's name. Without a slash rfind gives npos,
              // and npos + 1 is 0, so the whole path is kept.
              opened.push_back(path.substr(path.rfind('/') + 1));
              return SearchRun::DefaultOpener()(path);
          }) {}
};

TEST(SearchRun, RecordsTheWholeRun) {
    CatalogueDir dir("Tartu, Tartu maakond\r\nNarva\r\n\x1a", "Tartu k\xfcla\r\n\x1a");
    Searching r(dir);
    r.window.text = "tartu";
    r.run.GetData();
    // The busy cursor lasts for one file at a time and is taken back before the yield, so the user
    // has a normal cursor while input is handled. "Tartu" stands twice in the first line, which is
    // still listed once, and the byte \x1a does not count as a line.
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
    // The words of the search are still there after the run.
    EXPECT_EQ(r.run.Words(), (WordList{"tartu"}));
}

TEST(SearchRun, EmptyTextClearsAndOpensNothing) {
    CatalogueDir dir("a\r\n", "a\r\n");
    Searching r(dir);
    // Old lines and an old status are put in first, to show that an empty text removes both and
    // does not merely leave an empty window as it is.
    r.window.lines = {"old"};
    r.window.status = "Valmis.";
    r.run.GetData();
    // The second entry is a status with no text. There is no cursor change and no yield, as there
    // is nothing to read.
    EXPECT_EQ(r.window.transcript, (Transcript{"clear", "status "}));
    EXPECT_TRUE(r.opened.empty());
}

struct CapCase {
    const char* label;
    Scope scope;
    int towns, rural;  // matching lines in each file
    int expectTowns, expectRural;
    // The names in the order of opening; a file opened for both searches stands here twice.
    std::vector<std::string> opened;
    std::string status;
};

TEST(SearchRun, ScopeAndTheCapOfForty) {
    // The cap is reached at exactly 40: 39 + 1 already gives the status for too many. With 25 town
    // lines the rural file can add 15 of its 30. When the towns file fills the list alone, the
    // rural file is not even opened. A run that finds nothing opens its files a second time, for
    // the search that ignores marks.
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
        {"no match: both files again without marks",
         Scope::All,
         0,
         0,
         0,
         0,
         {"Linnad.dat", "Maa.dat", "Linnad.dat", "Maa.dat"},
         "Valmis."},
    };
    for (const CapCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Matching lines interleaved with others, to show that file order holds.
        CatalogueDir dir(Lines("koht", c.towns) + Lines("muu", 5), Lines("koht", c.rural, 101));
        Searching r(dir);
        r.window.text = "koht";
        r.window.scope = c.scope;
        r.run.GetData();

        // The lines expected are the first of each file, towns before rural. For 25 and 15 these
        // are koht 1 to koht 25, then koht 101 to koht 115.
        std::vector<std::string> expected;
        for (int i = 1; i <= c.expectTowns; ++i) expected.push_back("koht " + std::to_string(i));
        for (int i = 101; i < 101 + c.expectRural; ++i)
            expected.push_back("koht " + std::to_string(i));
        EXPECT_EQ(r.window.lines, expected);
        EXPECT_EQ(r.opened, c.opened);
        EXPECT_EQ(r.window.status, c.status);
        // Each busy cursor has been taken back, also where the cap ended a file early.
        EXPECT_EQ(r.window.busyCursors, 0);
    }
}

TEST(SearchRun, WithoutTheCapEveryLineIsListed) {
    CatalogueDir dir(Lines("koht", 50), Lines("koht", 30, 101));
    FakeWindow window;
    window.text = "koht";
    // NoCap takes the place of the usual 40, so all 50 + 30 lines are listed. The last is number
    // 101 + 29 = 130, and the list never counts as full.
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
    // The yield after the towns file comes in a towns run too, with the list already full. The
    // request made there changes the status from the one for too many to "Valmis.".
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
        // The call comes from inside the yield of a run that is still busy. If it began a second
        // run, the list would be cleared under the first one and "clear" would stand in the
        // transcript twice.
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
    // The towns file is compared without regard to case and gives both lines. For the rural file
    // the option is on, and "Koht" no longer matches the word "koht".
    EXPECT_EQ(r.window.lines, (std::vector<std::string>{"Koht", "koht", "koht"}));
}

TEST(SearchRun, UnencodableCharacterMatchesNothing) {
    CatalogueDir dir("a?b\r\n", "a?b\r\n");
    Searching r(dir);
    r.window.text = "a?b";
    // The flag says that the text lost a character on its way into the code page. The question
    // mark is then no real one, and although both files hold "a?b", neither line may be listed.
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
        // Reached only if GetData returns normally; without it a run that hides the failure would
        // pass.
        FAIL() << "no failure";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.ErrorCode(), 2);
        EXPECT_STREQ(e.what(), "File not found");
    }
    EXPECT_EQ(r.window.lines, (std::vector<std::string>{"koht 1", "koht 2"}));
    // The closing status is not set after a failure, so the window still shows the one of the
    // search under way.
    EXPECT_EQ(r.window.status, "Otsin...");
    EXPECT_EQ(r.window.busyCursors, 0);
    // The cursor is set back while the exception leaves the run, and nothing is done to the window
    // after that.
    EXPECT_EQ(r.window.transcript.back(), "cursor default");
    EXPECT_FALSE(r.run.Busy());
    EXPECT_FALSE(r.run.StopSearch());

    // The next search goes on normally once the file is back.
    dir.Write(FileMaa, "koht 3\r\n");
    // The same run object is used again. The list starts empty, so there are three lines and not
    // the two old ones plus three.
    r.run.GetData();
    EXPECT_EQ(r.window.lines.size(), 3u);
    EXPECT_EQ(r.window.status, "Valmis.");
}

// Catalogue text of UTF-8 lines, as the files hold it.
std::string Catalogue(const std::vector<std::string>& lines) {
    std::string text;
    // The search compares Windows-1257 bytes, so the text, which is UTF-8 in this source, is
    // converted line by line and each line gets its \r\n.
    for (const std::string& line : lines) text += Cp1257::FromUtf8(line).bytes + "\r\n";
    // The byte \x1a closes the text, as in the catalogues written out above.
    return text + "\x1a";
}

TEST(SearchRun, NothingFoundSearchesAgainWithoutMarks) {
    CatalogueDir dir(Catalogue({"Pärnu linn", "Tartu linn", "PÄRNU"}), Catalogue({"Pärnu küla"}));
    Searching r(dir);
    r.window.text = "parnu";
    r.run.GetData();
    // The second search goes on in the same run: "clear" and "Otsin..." come once, and a yield
    // stands between the two searches. Ignoring marks does not bring back the difference of case,
    // so both spellings of the first word are listed.
    EXPECT_EQ(r.window.transcript, (Transcript{
                                       "clear",
                                       "status Otsin...",
                                       "cursor busy",
                                       "cursor default",
                                       "yield",
                                       "cursor busy",
                                       "cursor default",
                                       "yield",  // before the second search
                                       "cursor busy",
                                       "line P\xe4rnu linn",
                                       "line P\xc4RNU",
                                       "cursor default",
                                       "yield",
                                       "cursor busy",
                                       "line P\xe4rnu k\xfcla",
                                       "cursor default",
                                       "status " + std::string(Texts::StatusFoundWithoutMarks),
                                   }));
    // The second search leaves the words as they were typed.
    EXPECT_EQ(r.run.Words(), (WordList{"parnu"}));
    EXPECT_FALSE(r.run.Busy());

    // Found as typed: no second search, and the status of every search.
    Searching exact(dir);
    // One line that matches as typed is enough to leave out the second search, although "Pärnu
    // linn" has the first word too.
    exact.window.text = "p\xe4rnu k\xfcla";
    exact.run.GetData();
    EXPECT_EQ(exact.window.lines, (std::vector<std::string>{"P\xe4rnu k\xfcla"}));
    EXPECT_EQ(exact.opened, (std::vector<std::string>{"Linnad.dat", "Maa.dat"}));
    EXPECT_EQ(exact.window.status, "Valmis.");

    // Left out when asked.
    Searching exactOnly(dir);
    exactOnly.window.text = "parnu";
    // The setting is made before GetData. Nothing is found and each file is opened once, so the
    // run ended after the first search.
    exactOnly.run.SetExactOnly(true);
    exactOnly.run.GetData();
    EXPECT_TRUE(exactOnly.window.lines.empty());
    EXPECT_EQ(exactOnly.opened, (std::vector<std::string>{"Linnad.dat", "Maa.dat"}));
    EXPECT_EQ(exactOnly.window.status, "Valmis.");
}

TEST(SearchRun, WithoutMarksListsLikeTheFirstSearch) {
    const std::string kTooManyWithoutMarks(Texts::StatusTooManyWithoutMarks);
    const std::string kFoundWithoutMarks(Texts::StatusFoundWithoutMarks);
    // The first search finds nothing in these cases and opens each file in scope once. Only then
    // can the cap matter: with 40 town lines found on the second pass, the rural file is left out
    // of that pass, which makes three openings. If the second search finds nothing either, the
    // status is the plain "Valmis.".
    const CapCase cases[] = {
        {"25 + 30 fills up with rural lines",
         Scope::All,
         25,
         30,
         25,
         15,
         {"Linnad.dat", "Maa.dat", "Linnad.dat", "Maa.dat"},
         kTooManyWithoutMarks},
        {"40 towns: the rural file is not opened again",
         Scope::All,
         40,
         3,
         40,
         0,
         {"Linnad.dat", "Maa.dat", "Linnad.dat"},
         kTooManyWithoutMarks},
        {"39 + 1 is exactly 40",
         Scope::All,
         39,
         1,
         39,
         1,
         {"Linnad.dat", "Maa.dat", "Linnad.dat", "Maa.dat"},
         kTooManyWithoutMarks},
        {"fewer than 40",
         Scope::All,
         2,
         3,
         2,
         3,
         {"Linnad.dat", "Maa.dat", "Linnad.dat", "Maa.dat"},
         kFoundWithoutMarks},
        {"towns only",
         Scope::Towns,
         12,
         30,
         12,
         0,
         {"Linnad.dat", "Linnad.dat"},
         kFoundWithoutMarks},
        {"rural only", Scope::Rural, 12, 30, 0, 30, {"Maa.dat", "Maa.dat"}, kFoundWithoutMarks},
        {"nothing without marks either",
         Scope::All,
         0,
         0,
         0,
         0,
         {"Linnad.dat", "Maa.dat", "Linnad.dat", "Maa.dat"},
         "Valmis."},
    };
    for (const CapCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Lines with the mark, interleaved with others; the search is typed without it.
        CatalogueDir dir(Lines("k\xf5ht", c.towns) + Lines("muu", 5),
                         Lines("K\xd5HT", c.rural, 101));
        Searching r(dir);
        r.window.text = "koht";
        r.window.scope = c.scope;
        r.run.GetData();

        std::vector<std::string> expected;
        for (int i = 1; i <= c.expectTowns; ++i) expected.push_back("k\xf5ht " + std::to_string(i));
        for (int i = 101; i < 101 + c.expectRural; ++i)
            expected.push_back("K\xd5HT " + std::to_string(i));
        EXPECT_EQ(r.window.lines, expected);
        EXPECT_EQ(r.opened, c.opened);
        EXPECT_EQ(r.window.status, c.status);
        EXPECT_EQ(r.window.busyCursors, 0);
    }
}

TEST(SearchRun, InputStopsTheSearchWithoutMarks) {
    CatalogueDir dir("k\xf5ht 1\r\nk\xf5ht 2\r\n", "k\xf5ht 3\r\n");
    // Input between the files of the second search: the towns lines stay, the
    // rural file is opened and closed unread.
    Searching r(dir);
    r.window.text = "koht";
    // The yields come between the files of the first search, before the second search, and between
    // the files of the second. The request falls in the last of these.
    r.window.atYield = {[] {}, [] {}, [&] { r.run.RequestStop(); }};
    r.run.GetData();
    EXPECT_EQ(r.window.lines, (std::vector<std::string>{"k\xf5ht 1", "k\xf5ht 2"}));
    EXPECT_EQ(r.opened,
              (std::vector<std::string>{"Linnad.dat", "Maa.dat", "Linnad.dat", "Maa.dat"}));
    // A stop gives the plain status, even though the two lines in the list were found without
    // marks.
    EXPECT_EQ(r.window.status, "Valmis.");
    EXPECT_FALSE(r.run.StopSearch());

    // Input that came during the first search: no second search at all.
    Searching before(dir);
    before.window.text = "koht";
    // The request falls in the yield that follows both files of the first search, before the
    // second one has opened anything, so two openings are all there are.
    before.window.atYield = {[] {}, [&] { before.run.RequestStop(); }};
    before.run.GetData();
    EXPECT_TRUE(before.window.lines.empty());
    EXPECT_EQ(before.opened, (std::vector<std::string>{"Linnad.dat", "Maa.dat"}));
    EXPECT_EQ(before.window.status, "Valmis.");
    EXPECT_FALSE(before.run.Busy());
}

TEST(SearchRun, FailureInTheSearchWithoutMarksIsReportedAsInTheFirst) {
    CatalogueDir dir("k\xf5ht 1\r\nk\xf5ht 2\r\n", "k\xf5ht 3\r\n");
    FakeWindow window;
    window.text = "koht";
    int opens = 0;
    // Openings 1 and 2 belong to the first search, 3 and 4 to the second, so the fourth is the
    // rural file read again. Its first line takes 8 bytes with \r\n and the source gives 10 before
    // it fails with code 1005: "k\xf5ht 3" is listed and "k\xf5ht 4" is not.
    SearchRun run(window.Ports(), dir.Dir(), [&](const std::string& path) {
        // The rural file fails at its second reading, after its first line.
        if (++opens == 4)
            return CatalogueReader(
                std::make_unique<test::MemorySource>("k\xf5ht 3\r\nk\xf5ht 4\r\n", 10, 1005), 4);
        return SearchRun::DefaultOpener()(path);
    });
    try {
        run.GetData();
        FAIL() << "no failure";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.ErrorCode(), 1005);
    }
    // Lines found before the failure stay in the list, those of the towns file and the one of the
    // broken file alike.
    EXPECT_EQ(window.lines, (std::vector<std::string>{"k\xf5ht 1", "k\xf5ht 2", "k\xf5ht 3"}));
    EXPECT_EQ(window.status, "Otsin...");
    EXPECT_EQ(window.busyCursors, 0);
    EXPECT_FALSE(run.Busy());
    EXPECT_FALSE(run.StopSearch());
    // The name of the failing file can still be asked for after the exception.
    EXPECT_EQ(run.LastFile(), dir.Path(FileMaa));
}

struct ShippedCase {
    const char* label;
    std::string text;  // UTF-8
    bool caseDown;
    Scope scope;
    // Checked along with the first and last line, which together pin down the list without
    // spelling out all of it.
    std::size_t count;
    std::string first, last;  // UTF-8; empty when nothing is found
    std::string_view status;
};

// Queries typed without their marks, or with wrong ones, on the catalogue that
// comes with the program; and queries found as typed, which answer as always.
TEST(SearchRun, ShippedCatalogueWithoutMarks) {
    const std::string_view found = Texts::StatusFoundWithoutMarks;
    const std::string_view full = Texts::StatusTooManyWithoutMarks;
    const std::string_view done = Texts::StatusDone;
    // With case counting, ignoring marks still keeps capitals and small letters apart: "Voru"
    // finds Võru, "VORU" finds nothing. "KARDLA" matches a village named Kardla as typed, so no
    // second search takes place and Kärdla is not listed. Where the count is 40 the list is full,
    // and the last line is the fortieth found, not the last one in the catalogue.
    const ShippedCase cases[] = {
        {"parnu", "parnu", false, Scope::All, 40, "Pärnu linn, Pärnu maakond",
         "Eerma küla, Põhja-Pärnumaa vald, Pärnu maakond", full},
        {"parnu, towns", "parnu", false, Scope::Towns, 9, "Pärnu linn, Pärnu maakond",
         "Vändra alev, Põhja-Pärnumaa vald, Pärnu maakond", found},
        {"wrong marks", "pärnü", false, Scope::Towns, 9, "Pärnu linn, Pärnu maakond",
         "Vändra alev, Põhja-Pärnumaa vald, Pärnu maakond", found},
        {"as typed: no second search", "pärnu", false, Scope::Towns, 9, "Pärnu linn, Pärnu maakond",
         "Vändra alev, Põhja-Pärnumaa vald, Pärnu maakond", done},
        {"case counts", "Parnu", true, Scope::Towns, 9, "Pärnu linn, Pärnu maakond",
         "Vändra alev, Põhja-Pärnumaa vald, Pärnu maakond", found},
        {"two words", "voru maakond", false, Scope::Towns, 2, "Võru linn, Võru maakond",
         "Antsla linn, Antsla vald, Võru maakond", found},
        {"case counts: O is Õ", "Voru", true, Scope::Towns, 2, "Võru linn, Võru maakond",
         "Antsla linn, Antsla vald, Võru maakond", found},
        {"case counts: capitals are not small letters", "VORU", true, Scope::All, 0, "", "", done},
        {"KARDLA finds the Kardla of Tartu as typed", "KARDLA", false, Scope::All, 1,
         "Kardla küla, Tartu linn, Tartu maakond", "Kardla küla, Tartu linn, Tartu maakond", done},
        {"KARDLA with case counting finds nothing", "KARDLA", true, Scope::All, 0, "", "", done},
        {"kardla hiiu", "kardla hiiu", false, Scope::All, 2,
         "Kärdla linn, Hiiumaa vald, Hiiu maakond", "Kärdla-Nõmme küla, Hiiumaa vald, Hiiu maakond",
         found},
        {"jogeva linn", "jogeva linn", false, Scope::All, 3,
         "Jõgeva linn, Jõgeva vald, Jõgeva maakond",
         "Põltsamaa linn, Põltsamaa vald, Jõgeva maakond", found},
        {"haademeeste", "haademeeste", false, Scope::All, 32, "Häädemeeste vald, Pärnu maakond",
         "Võiste alevik, Häädemeeste vald, Pärnu maakond", found},
    };
    for (const ShippedCase& c : cases) {
        SCOPED_TRACE(c.label);
        FakeWindow window;
        // The window holds its text in the code page, so the UTF-8 of the table is converted
        // first, as are the expected lines below.
        window.text = Cp1257::FromUtf8(c.text).bytes;
        window.caseDown = c.caseDown;
        window.scope = c.scope;
        SearchRun run(window.Ports(), PINDORA_SHIPPED_CATALOGUE);
        run.GetData();
        // ASSERT leaves the test here if the count is wrong, because front() and back() must not
        // be called on an empty list.
        ASSERT_EQ(window.lines.size(), c.count);
        if (c.count > 0) {
            EXPECT_EQ(window.lines.front(), Cp1257::FromUtf8(c.first).bytes);
            EXPECT_EQ(window.lines.back(), Cp1257::FromUtf8(c.last).bytes);
        }
        EXPECT_EQ(window.status, c.status);
    }
}

TEST(SearchRun, ReadFailureMidFileSkipsTheRest) {
    FakeWindow window;
    window.text = "koht";
    int opens = 0;
    // The opener ignores the path and hands out a source in memory, so the folder need not exist.
    SearchRun run(window.Ports(), "/nowhere/", [&](const std::string&) {
        ++opens;
        // Fails once the first two lines have gone.
        return CatalogueReader(
            std::make_unique<test::MemorySource>("koht 1\r\nkoht 2\r\nkoht 3\r\n", 16, 1005), 4);
    });
    // "koht 1" and "koht 2" take 8 bytes each with \r\n, together the 16 the source gives before
    // it fails, so the third line is never seen.
    EXPECT_THROW(run.GetData(), EInOutError);
    EXPECT_EQ(window.lines, (std::vector<std::string>{"koht 1", "koht 2"}));
    EXPECT_EQ(opens, 1);  // no yield, no rural file
    EXPECT_EQ(window.status, "Otsin...");
    EXPECT_EQ(window.busyCursors, 0);
    EXPECT_FALSE(run.Busy());
}

}  // namespace
}  // namespace pindora
