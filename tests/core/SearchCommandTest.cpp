#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FakeWindow.h"
#include "ScratchDir.h"

namespace pindora {
namespace {

struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    q += '\'';
    return q;
}

Outcome RunCommand(const std::vector<std::string>& args, const std::string& scratch) {
    std::string command = PINDORA_SEARCH_EXE;
    for (const std::string& arg : args) command.append(" ").append(Quoted(arg));
    command.append(" >").append(scratch).append("/out 2>").append(scratch).append("/err");
    const int status = std::system(command.c_str());
    return {WEXITSTATUS(status), Slurp(scratch + "/out"), Slurp(scratch + "/err")};
}

struct CommandCase {
    const char* label;
    std::vector<std::string> args;
    int exitCode;
    std::string out;
    std::string errLastLine;
};

TEST(SearchCommand, PrintsLinesStatusAndExitCode) {
    test::CatalogueDir dir("P\xe4rnu linn\r\nTARTU\r\nTartu vald\r\n\x1a",
                           "Tartu k\xfcla\r\nKo?ht\r\n\x1a");
    const std::string d = dir.Dir();
    const CommandCase cases[] = {
        {"UTF-8 in and out", {"--dir", d, "p\xc3\xa4rnu"}, 0, "P\xc3\xa4rnu linn\n", "Valmis."},
        {"both files", {"--dir", d, "tartu"}, 0, "TARTU\nTartu vald\nTartu k\xc3\xbcla\n",
         "Valmis."},
        {"case counts", {"--dir", d, "--case", "Tartu"}, 0, "Tartu vald\nTartu k\xc3\xbcla\n",
         "Valmis."},
        {"towns only", {"--dir", d, "--scope", "towns", "tartu"}, 0, "TARTU\nTartu vald\n",
         "Valmis."},
        {"rural only", {"--dir", d, "--scope", "rural", "tartu"}, 0, "Tartu k\xc3\xbcla\n",
         "Valmis."},
        {"raw bytes", {"--dir", d, "--raw", "p\xe4rnu"}, 0, "P\xe4rnu linn\n", "Valmis."},
        {"blanks kept", {"--dir", d, "tartu "}, 0, "TARTU\nTartu vald\nTartu k\xc3\xbcla\n",
         "Valmis."},
        {"two blanks match nothing", {"--dir", d, "tartu  vald"}, 0, "", "Valmis."},
        {"a character the code page lacks", {"--dir", d, "ko\xe2\x88\x9aht"}, 0, "", "Valmis."},
        {"text after --", {"--dir", d, "--", "--case"}, 0, "", "Valmis."},
        {"empty text", {"--dir", d, ""}, 0, "", ""},
        {"missing folder", {"--dir", d + "none", "x"}, 1, "", "File not found."},
        {"no text", {"--dir", d}, 2, "", ""},
        {"unknown option", {"--dir", d, "--fast", "x"}, 2, "", ""},
        {"bad scope", {"--dir", d, "--scope", "town", "x"}, 2, "", ""},
        {"two texts", {"--dir", d, "a", "b"}, 2, "", ""},
        {"empty folder name", {"--dir", "", "a"}, 2, "", ""},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.label);
        const Outcome outcome = RunCommand(c.args, dir.Dir());
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        EXPECT_EQ(outcome.out, c.out);
        if (c.exitCode == 2) {
            EXPECT_NE(outcome.err.find("usage: pindora-search"), std::string::npos);
        } else {
            EXPECT_EQ(outcome.err, c.errLastLine + "\n");
        }
    }
}

TEST(SearchCommand, FailureKeepsTheLinesFound) {
    test::CatalogueDir dir("koht 1\r\nkoht 2\r\n", "");
    dir.Remove(FileMaa);
    const Outcome outcome = RunCommand({"--dir", dir.Dir(), "koht"}, dir.Dir());
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.out, "koht 1\nkoht 2\n");
    EXPECT_EQ(outcome.err, "File not found.\n");
}

TEST(SearchCommand, LostOutputIsAFailure) {
    test::CatalogueDir dir("koht\r\n", "");
    const std::string command = std::string(PINDORA_SEARCH_EXE) + " --dir " + dir.Dir() +
                                " koht >/dev/full 2>" + dir.Dir() + "err";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
    EXPECT_EQ(Slurp(dir.Dir() + "err"), "Write error.\n");
}

TEST(SearchCommand, TooManyAsksForAPreciserWord) {
    test::CatalogueDir dir(test::Lines("koht", 45), "");
    const Outcome outcome = RunCommand({"--dir", dir.Dir(), "koht"}, dir.Dir());
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 40);
    EXPECT_EQ(outcome.err, "Kirjuta palun t\xc3\xa4psem otsingus\xc3\xb5na (\xc3\xbcle 40 vastuse).\n");
}

// Without --dir the command looks for the catalogue beside its own executable,
// also when it is started through a symbolic link from another folder.
TEST(SearchCommand, FindsTheCatalogueBesideItself) {
    test::CatalogueDir program("Omakoht linn\r\n\x1a", "Omakoht k\xfcla\r\n\x1a");
    const std::string copy = program.Path("pindora-search");
    std::filesystem::copy_file(PINDORA_SEARCH_EXE, copy);
    test::ScratchDir elsewhere;
    const std::string link = elsewhere / "pindora-search";
    std::filesystem::create_symlink(copy, link);

    for (const std::string& exe : {copy, link}) {
        SCOPED_TRACE(exe);
        const std::string command = exe + " omakoht >" + (elsewhere / "out") + " 2>/dev/null";
        EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 0);
        EXPECT_EQ(Slurp(elsewhere / "out"), "Omakoht linn\nOmakoht k\xc3\xbcla\n");
    }
}

// The shipped catalogue, which the program finds beside itself: real places,
// each found with its municipality and county.
TEST(SearchCommand, FindsRealPlacesInTheShippedCatalogue) {
    test::ScratchDir scratch;
    const struct {
        const char* label;
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {"a village", {"aabra"}, "Aabra küla, Rõuge vald, Võru maakond\n"},
        {"one name in three municipalities",
         {"rummu"},
         "Rummu alevik, Lääne-Harju vald, Harju maakond\n"
         "Rummu küla, Haapsalu linn, Lääne maakond\n"
         "Rummu küla, Kuusalu vald, Harju maakond\n"},
        {"a district of the capital", {"lasnamäe"}, "Lasnamäe linnaosa, Tallinn, Harju maakond\n"},
        {"a town inside a rural municipality",
         {"kärdla linn"},
         "Kärdla linn, Hiiumaa vald, Hiiu maakond\n"},
        {"a rural municipality before its one village",
         {"ruhnu"},
         "Ruhnu vald, Saare maakond\nRuhnu küla, Ruhnu vald, Saare maakond\n"},
        {"a town municipality before its districts",
         {"kohtla-järve"},
         "Kohtla-Järve linn, Ida-Viru maakond\n"
         "Järve linnaosa, Kohtla-Järve linn, Ida-Viru maakond\n"
         "Ahtme linnaosa, Kohtla-Järve linn, Ida-Viru maakond\n"
         "Kukruse linnaosa, Kohtla-Järve linn, Ida-Viru maakond\n"
         "Oru linnaosa, Kohtla-Järve linn, Ida-Viru maakond\n"
         "Sompa linnaosa, Kohtla-Järve linn, Ida-Viru maakond\n"},
        {"a town that is its own municipality, listed once",
         {"--scope", "towns", "tartu linn"},
         "Tartu linn, Tartu maakond\n"
         "Elva linn, Elva vald, Tartu maakond\n"
         "Kallaste linn, Peipsiääre vald, Tartu maakond\n"},
        {"a village with its Swedish name",
         {"skåtanäs"},
         "Tahu küla / Skåtanäs, Lääne-Nigula vald, Lääne maakond\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Outcome outcome = RunCommand(c.args, scratch.Path());
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, "Valmis.\n");
    }
}

// Lines that every search for them shares with more than 40 others: each must
// come first, or the list fills up before it. In alphabetical order the
// municipality's line stood after its villages A to R, and Nigula küla, whose
// words are all in "Lääne-Nigula vald", after 57 villages of that vald.
TEST(SearchCommand, ShippedCatalogueListsALineBeforeTheLinesHoldingItsWords) {
    test::ScratchDir scratch;
    const struct {
        const char* text;
        std::string firstLine;
    } cases[] = {
        {"rõuge vald", "Rõuge vald, Võru maakond"},
        {"nigula küla lääne-nigula", "Nigula küla, Lääne-Nigula vald, Lääne maakond"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Outcome outcome = RunCommand({"--scope", "rural", c.text}, scratch.Path());
        EXPECT_EQ(outcome.out.substr(0, outcome.out.find('\n')), c.firstLine);
        EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 40);
    }
}

}  // namespace
}  // namespace pindora
