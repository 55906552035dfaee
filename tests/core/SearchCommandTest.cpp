#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FakeWindow.h"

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

TEST(SearchCommand, APipeNamedAsACatalogueIsRefusedAtOnce) {
    test::CatalogueDir dir("koht 1\r\n", "");
    dir.Remove(FileMaa);
    const std::string fifo = dir.Path(FileMaa);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const int idleWriter = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);  // never writes
    ASSERT_GE(idleWriter, 0);
    // `timeout` ends a command that waits on the pipe, with exit code 124.
    const std::string command = "timeout 10 " + std::string(PINDORA_SEARCH_EXE) + " --dir " +
                                dir.Dir() + " koht >" + dir.Dir() + "out 2>" + dir.Dir() + "err";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
    EXPECT_EQ(Slurp(dir.Dir() + "out"), "koht 1\n");
    EXPECT_EQ(Slurp(dir.Dir() + "err"), "Not a regular file.\n");
    ::close(idleWriter);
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

}  // namespace
}  // namespace pindora
