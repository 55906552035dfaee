// SPDX-License-Identifier: MIT
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "CatalogueDir.h"
#include "Converts/Cp1257.h"
#include "ScratchDir.h"
#include "base/DataSource.h"
#include "map/MapFormat.h"
#include "map/MapWriter.h"
#ifdef _WIN32
#include "os/WideText.h"
#endif

namespace pindora {
namespace {

// Runs the built search program as a process of its own and checks its exit code, standard output
// and standard error. RunCommand passes the arguments to RunProgram, which quotes them with
// Quoted, sends both streams to the files out and err in a scratch folder, waits for the end and
// reads the files into an Outcome. Windows and POSIX have versions of the helpers under the same
// names. Found lines are expected on standard output, the status or the failure on standard error;
// exit code 0 stands for success, 1 for a failure, 2 for bad arguments.
struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

#ifdef _WIN32
// An argument as a console passes it: characters. The tests write them in
// UTF-8, those of --raw as Windows-1257 bytes, as typed in a console of that
// code page.
std::wstring Quoted(const std::string& arg) {
    // MultiByteToWideChar returns 0 for bytes that are not UTF-8, but also for a length of 0, so
    // the empty argument is settled first. In "p\xe4rnu" the byte \xe4 would have to open a
    // sequence of three, yet "r" follows: not UTF-8, so the argument is read as Windows-1257.
    const bool utf8 =
        arg.empty() || ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, arg.data(),
                                             static_cast<int>(arg.size()), nullptr, 0);
    const std::wstring wide = os::Wide(utf8 ? arg : Cp1257::ToUtf8(arg));
    // Quoted as CommandLineToArgvW reads it back.
    std::wstring q = L"\"";
    // The loop has no end condition of its own: each round takes a group of backslashes, possibly
    // none, and the character after it, and the round that meets the end of the text leaves by the
    // break.
    for (std::size_t i = 0;; ++i) {
        std::size_t backslashes = 0;
        for (; i < wide.size() && wide[i] == L'\\'; ++i) ++backslashes;
        if (i == wide.size()) {
            q.append(backslashes * 2, L'\\');
            break;
        }
        // Before a quote inside the text, n backslashes become 2n + 1: the pairs read back as n
        // backslashes, and the odd one makes the quote a plain character. So a\"b is written
        // a\\\"b. Before any other character backslashes stand for themselves and are copied as
        // they are.
        q.append(wide[i] == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        q += wide[i];
    }
    return q + L"\"";
}

// Runs `exe` with its output in files of the scratch folder.
Outcome RunProgram(const std::string& exe, const std::vector<std::string>& args,
                   const std::string& scratch) {
    // The program's name is quoted like an argument because CreateProcessW gets no separate
    // application name below and takes the first token of the command line as the program.
    std::wstring command = Quoted(exe);
    for (const std::string& arg : args) command += L" " + Quoted(arg);
    // TRUE makes the two file handles inheritable. Together with the TRUE passed to CreateProcessW
    // this lets the child write to them; with either one missing, the child would have no usable
    // output.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    auto create = [&](const std::string& name) {
        // CREATE_ALWAYS empties the file left by an earlier run, as several cases of one test
        // share a scratch folder.
        return ::CreateFileW(os::Wide(scratch + "/" + name).c_str(), GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                             CREATE_ALWAYS, 0, nullptr);
    };
    HANDLE out = create("out");
    HANDLE err = create("err");
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    // The child gets no standard input, so a program that tried to read from it would fail instead
    // of waiting.
    start.hStdInput = INVALID_HANDLE_VALUE;
    start.hStdOutput = out;
    start.hStdError = err;
    PROCESS_INFORMATION process{};
    // This value stays when the process cannot be started. It differs from 0, 1 and 2, the codes
    // the tests expect, so a failed start shows up as a wrong exit code.
    DWORD exitCode = 255;
    // Without a console: the program writes to the files only.
    if (::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr,
                         nullptr, &start, &process)) {
        ::WaitForSingleObject(process.hProcess, INFINITE);
        ::GetExitCodeProcess(process.hProcess, &exitCode);
        ::CloseHandle(process.hProcess);
        ::CloseHandle(process.hThread);
    }
    ::CloseHandle(out);
    ::CloseHandle(err);
    // Both files are read after the process has ended and the handles here are closed, so they
    // hold all of its output.
    return {static_cast<int>(exitCode), test::ScratchDir::Read(scratch + "/out"),
            test::ScratchDir::Read(scratch + "/err")};
}

// A file's name as the command prints it: with the system's separators.
std::string Shown(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// The text for a folder that is not there: Windows says so by a code of its
// own (3), the POSIX systems only that the file is not there.
const std::string kMissingFolder = "Invalid filename.";
#else
// Between single quotes a POSIX shell takes each character as it stands, except the single quote
// itself. That one closes the text, adds an escaped quote and opens the text again: it's becomes
// 'it'\''s'. An empty argument becomes '' and so still reaches the program as an argument of its
// own.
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

Outcome RunProgram(const std::string& exe, const std::vector<std::string>& args,
                   const std::string& scratch) {
    // The arguments are quoted, but the program's path and the scratch folder go into the command
    // as they are, so neither may hold a blank or another character with a meaning for the shell.
    std::string command = exe;
    for (const std::string& arg : args) command.append(" ").append(Quoted(arg));
    command.append(" >").append(scratch).append("/out 2>").append(scratch).append("/err");
    // std::system returns a wait status, not the exit code; WEXITSTATUS takes the code out of it.
    // If the shell cannot find the program the code is 127, which no test expects.
    const int status = std::system(command.c_str());
    return {WEXITSTATUS(status), test::ScratchDir::Read(scratch + "/out"),
            test::ScratchDir::Read(scratch + "/err")};
}

std::string Shown(const std::string& path) { return path; }

const std::string kMissingFolder = "File not found.";
#endif

Outcome RunCommand(const std::vector<std::string>& args, const std::string& scratch) {
    // The tests mostly pass the catalogue's folder as scratch folder too, so out and err come to
    // lie beside the catalogue files.
    return RunProgram(PINDORA_SEARCH_EXE, args, scratch);
}

struct CommandCase {
    const char* label;
    std::vector<std::string> args;
    int exitCode;
    std::string out;
    // For exit codes 0 and 1 this is the whole of standard error without its line feed. For 2 it
    // is not compared; the usage text is looked for instead.
    std::string errLastLine;
};

TEST(SearchCommand, PrintsLinesStatusAndExitCode) {
    // The lines are Windows-1257 bytes, and both files close with the byte \x1a, which must not
    // show up in the output. "Ko?ht" is there for the search with a character the code page lacks:
    // if that character were turned into a question mark, this line would be found.
    test::CatalogueDir dir("P\xe4rnu linn\r\nTARTU\r\nTartu vald\r\n\x1a",
                           "Tartu k\xfcla\r\nKo?ht\r\n\x1a");
    const std::string d = dir.Dir();
    // Words are found inside a line whatever stands around them. A blank after "tartu" does not
    // keep the bare line TARTU out, while two blanks in the middle match nothing. With --raw the
    // search text, the lines and the status are all Windows-1257 bytes; without it the output is
    // UTF-8. The marks are ignored when a search as typed found nothing, which --exact turns off.
    const CommandCase cases[] = {
        {"UTF-8 in and out", {"--dir", d, "p\xc3\xa4rnu"}, 0, "P\xc3\xa4rnu linn\n", "Valmis."},
        {"both files",
         {"--dir", d, "tartu"},
         0,
         "TARTU\nTartu vald\nTartu k\xc3\xbcla\n",
         "Valmis."},
        {"case counts",
         {"--dir", d, "--case", "Tartu"},
         0,
         "Tartu vald\nTartu k\xc3\xbcla\n",
         "Valmis."},
        {"towns only",
         {"--dir", d, "--scope", "towns", "tartu"},
         0,
         "TARTU\nTartu vald\n",
         "Valmis."},
        {"rural only",
         {"--dir", d, "--scope", "rural", "tartu"},
         0,
         "Tartu k\xc3\xbcla\n",
         "Valmis."},
        {"raw bytes", {"--dir", d, "--raw", "p\xe4rnu"}, 0, "P\xe4rnu linn\n", "Valmis."},
        {"nothing as typed: marks ignored",
         {"--dir", d, "parnu"},
         0,
         "P\xc3\xa4rnu linn\n",
         "T\xc3\xa4pset vastet ei olnud; leitud t\xc3\xa4pit\xc3\xa4hti arvestamata."},
        {"marks ignored, raw bytes",
         {"--dir", d, "--raw", "p\xe2rn\xfc"},
         0,
         "P\xe4rnu linn\n",
         "T\xe4pset vastet ei olnud; leitud t\xe4pit\xe4hti arvestamata."},
        {"--exact: as typed only", {"--dir", d, "--exact", "parnu"}, 0, "", "Valmis."},
        {"--exact changes nothing found as typed",
         {"--dir", d, "--exact", "p\xc3\xa4rnu"},
         0,
         "P\xc3\xa4rnu linn\n",
         "Valmis."},
        {"blanks kept",
         {"--dir", d, "tartu "},
         0,
         "TARTU\nTartu vald\nTartu k\xc3\xbcla\n",
         "Valmis."},
        {"two blanks match nothing", {"--dir", d, "tartu  vald"}, 0, "", "Valmis."},
        {"a character the code page lacks", {"--dir", d, "ko\xe2\x88\x9aht"}, 0, "", "Valmis."},
        {"text after --", {"--dir", d, "--", "--case"}, 0, "", "Valmis."},
        {"empty text", {"--dir", d, ""}, 0, "", ""},
        {"missing folder",
         {"--dir", d + "none", "x"},
         1,
         "",
         "pindora-search: " + Shown(d + "none/Linnad.dat") + ": " + kMissingFolder},
        {"no text", {"--dir", d}, 2, "", ""},
        {"unknown option", {"--dir", d, "--fast", "x"}, 2, "", ""},
        {"bad scope", {"--dir", d, "--scope", "town", "x"}, 2, "", ""},
        {"empty folder name", {"--dir", "", "a"}, 2, "", ""},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.label);
        const Outcome outcome = RunCommand(c.args, dir.Dir());
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        EXPECT_EQ(outcome.out, c.out);
        // For bad arguments the usage text has to be somewhere in standard error; its exact
        // wording is left to other tests. In all other cases standard error is exactly one line.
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
    // The towns file is searched first, so its two lines are already found when the rural file
    // turns out to be missing. They still reach standard output, and the failure takes the place
    // of the status line.
    const Outcome outcome = RunCommand({"--dir", dir.Dir(), "koht"}, dir.Dir());
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.out, "koht 1\nkoht 2\n");
    EXPECT_EQ(outcome.err, "pindora-search: " + Shown(dir.Path(FileMaa)) + ": File not found.\n");
}

// The failing file by its full name, also where the folder was given relative
// to the folder the command ran in.
TEST(SearchCommand, FailureNamesTheFilesFullName) {
#ifdef _WIN32
    GTEST_SKIP() << "runs a POSIX shell";
#else
    test::CatalogueDir dir("koht\r\n", "");
    // After the cd, "none", out and err are all relative to the test's folder, yet the message
    // must give the path from the root. RunCommand does not fit here, as it leaves the working
    // folder alone.
    const std::string command =
        "cd " + dir.Dir() + " && " + PINDORA_SEARCH_EXE + " --dir none koht >out 2>err";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
    EXPECT_EQ(test::ScratchDir::Read(dir.Dir() + "err"),
              "pindora-search: " + dir.Dir() + "none/Linnad.dat: File not found.\n");
#endif
}

// The search text in the character set of the locale: under a Latin-7 locale
// (ISO-8859-13, where \xf5 is \xc3\xb5) and under the C locale, whose bytes are read
// as UTF-8.
TEST(SearchCommand, ReadsTheTextInTheLocalesCharacterSet) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX locales; Windows passes the arguments as characters (the other tests)";
#else
    // The second line differs from the first word by its missing mark alone. With --exact it must
    // stay out, so a search text that lost its mark on the way from the locale's character set
    // would show by finding "Torva".
    test::CatalogueDir dir("T\xf5rva linn\r\nTorva\r\n", "");
    // A locale of its own, made from the C library's sources into the test's folder.
    const std::string locales = dir.Dir() + "locales";
    std::filesystem::create_directory(locales);
    // -i names the locale's definition and -f its character set; -c writes the result even when
    // there are warnings.
    const std::string make =
        "localedef -c -i et_EE -f ISO-8859-13 " + locales + "/et_EE.ISO-8859-13 >/dev/null 2>&1";
    // localedef returns 1 when it gave warnings but still wrote its output, so just codes above 1
    // count as failure; a missing localedef gives 127. The second condition makes sure that the
    // locale is really there before the cases depend on it.
    if (WEXITSTATUS(std::system(make.c_str())) > 1 ||
        !std::filesystem::exists(locales + "/et_EE.ISO-8859-13"))
        GTEST_SKIP() << "localedef could not make et_EE.ISO-8859-13 (the locales package)";

    struct LocaleCase {
        const char* label;
        std::string environment;
        std::string text;
        std::string out;
    };
    // LC_ALL goes before LC_CTYPE and that before LANG, and an empty value counts as not set. The
    // third case therefore empties the first two, so that LANG decides whatever the environment of
    // the test run holds. LOCPATH tells the C library to look in the folder made above. The
    // Latin-7 cases type the letter as one byte, the others as two, and the output is UTF-8 in all
    // of them.
    const LocaleCase cases[] = {
        {"Latin-7", "LOCPATH=" + locales + " LC_ALL=et_EE.ISO-8859-13", "t\xf5rva",
         "T\xc3\xb5rva linn\n"},
        {"Latin-7, capitals", "LOCPATH=" + locales + " LC_ALL=et_EE.ISO-8859-13", "T\xd5RVA",
         "T\xc3\xb5rva linn\n"},
        {"Latin-7 through LANG", "LOCPATH=" + locales + " LC_ALL= LC_CTYPE= LANG=et_EE.ISO-8859-13",
         "t\xf5rva", "T\xc3\xb5rva linn\n"},
        {"C locale reads UTF-8", "LC_ALL=C", "t\xc3\xb5rva", "T\xc3\xb5rva linn\n"},
        {"UTF-8 locale", "LC_ALL=C.UTF-8", "t\xc3\xb5rva", "T\xc3\xb5rva linn\n"},
    };
    for (const LocaleCase& c : cases) {
        SCOPED_TRACE(c.label);
        // env sets the variables for this one command, and the test's own process keeps its
        // locale. The text is put in plain single quotes, so no case may hold a single quote.
        const std::string command = "env " + c.environment + " " + PINDORA_SEARCH_EXE + " --dir " +
                                    dir.Dir() + " --exact '" + c.text + "' >" + dir.Dir() +
                                    "out 2>" + dir.Dir() + "err";
        EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 0);
        EXPECT_EQ(test::ScratchDir::Read(dir.Dir() + "out"), c.out);
        EXPECT_EQ(test::ScratchDir::Read(dir.Dir() + "err"), "Valmis.\n");
    }
#endif
}

TEST(SearchCommand, APipeNamedAsACatalogueIsRefusedAtOnce) {
#ifdef _WIN32
    GTEST_SKIP() << "a named pipe in a folder is POSIX's (Windows: NUL, in the Windows tests)";
#else
    test::CatalogueDir dir("koht 1\r\n", "");
    dir.Remove(FileMaa);
    const std::string fifo = dir.Path(FileMaa);
    // The pipe takes the name of the rural file, the second to be opened, so the towns file can
    // still be searched before it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Opened for reading and writing, the pipe has a writer as long as this descriptor is open. A
    // program that read from it would then wait for data instead of meeting the end of the file at
    // once, so the descriptor stays open until the command has ended.
    const int idleWriter = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);  // never writes
    ASSERT_GE(idleWriter, 0);
    // `timeout` ends a command that waits on the pipe, with exit code 124.
    const std::string command = "timeout 10 " + std::string(PINDORA_SEARCH_EXE) + " --dir " +
                                dir.Dir() + " koht >" + dir.Dir() + "out 2>" + dir.Dir() + "err";
    // A code of 1 instead of 124 shows that the program refused the pipe by itself and was not
    // ended by the time limit.
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
    EXPECT_EQ(test::ScratchDir::Read(dir.Dir() + "out"), "koht 1\n");
    EXPECT_EQ(test::ScratchDir::Read(dir.Dir() + "err"),
              "pindora-search: " + dir.Path(FileMaa) + ": Not a regular file.\n");
    ::close(idleWriter);
#endif
}

TEST(SearchCommand, LostOutputIsAFailure) {
#ifdef _WIN32
    GTEST_SKIP() << "/dev/full is Linux's";
#else
    test::CatalogueDir dir("koht\r\n", "");
    // Writes to /dev/full fail as on a full disk. The search itself succeeds, so the exit code and
    // the message can come from nothing but the lost output, and "Valmis." must not appear.
    const std::string command = std::string(PINDORA_SEARCH_EXE) + " --dir " + dir.Dir() +
                                " koht >/dev/full 2>" + dir.Dir() + "err";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
    EXPECT_EQ(test::ScratchDir::Read(dir.Dir() + "err"), "Write error.\n");
#endif
}

TEST(SearchCommand, TooManyAsksForAPreciserWord) {
    test::CatalogueDir dir(test::Lines("koht", 45), "");
    const Outcome outcome = RunCommand({"--dir", dir.Dir(), "koht"}, dir.Dir());
    // A list that was cut off still counts as a successful search; the exit code stays 0 and only
    // the status asks for a better word.
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 40);
    EXPECT_EQ(outcome.err,
              "Kirjuta palun t\xc3\xa4psem otsingus\xc3\xb5na (\xc3\xbcle 40 vastuse).\n");
}

// Without --dir the command looks for the catalogue beside its own executable,
// also when it is started through a symbolic link from another folder.
TEST(SearchCommand, FindsTheCatalogueBesideItself) {
    test::CatalogueDir program("Omakoht linn\r\n\x1a", "Omakoht k\xfcla\r\n\x1a");
    const std::string copy =
        program.Path(std::filesystem::path(PINDORA_SEARCH_EXE).filename().string());
    // copy_file takes the permissions along, so the copy can be run like the built program.
    std::filesystem::copy_file(PINDORA_SEARCH_EXE, test::FsPath(copy));
    // This folder holds no catalogue. It takes the output and the link, so a program that looked
    // beside the link, and not beside the file it points to, would find nothing to search.
    test::ScratchDir elsewhere;
    std::vector<std::string> programs = {copy};
#ifndef _WIN32  // links to programs are POSIX's
    programs.push_back(elsewhere / "pindora-search");
    std::filesystem::create_symlink(copy, programs.back());
#endif
    for (const std::string& exe : programs) {
        SCOPED_TRACE(exe);
        // RunProgram is called directly because RunCommand would run the built program and not the
        // copy.
        const Outcome outcome = RunProgram(exe, {"omakoht"}, elsewhere.Path());
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_EQ(outcome.out, "Omakoht linn\nOmakoht k\xc3\xbcla\n");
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
        {"a town that is its own municipality, listed once; and the towns that were one until 2017",
         {"--scope", "towns", "tartu linn"},
         "Tartu linn, Tartu maakond\n"
         "Elva linn, Elva vald, Tartu maakond\n"
         "Elva linn (kuni 2017), nüüd Elva vald, Tartu maakond\n"
         "Kallaste linn, Peipsiääre vald, Tartu maakond\n"
         "Kallaste linn (kuni 2017), nüüd Peipsiääre vald, Tartu maakond\n"},
        {"a municipality that ended in 2017",
         {"haaslava"},
         "Haaslava küla, Kastre vald, Tartu maakond\n"
         "Haaslava vald (kuni 2017), nüüd Kastre vald, Tartu maakond\n"},
        {"one that went to three",
         {"puka", "kuni"},
         "Puka vald (kuni 2017), nüüd Elva vald, Tartu maakond; Otepää vald, Valga maakond; "
         "Tõrva vald, Valga maakond\n"},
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
        // With the scope set to rural no town line can take a place among the 40.
        const Outcome outcome = RunCommand({"--scope", "rural", c.text}, scratch.Path());
        EXPECT_EQ(outcome.out.substr(0, outcome.out.find('\n')), c.firstLine);
        // Exactly 40 lines mean that the list was full. The first line is thus in a list that was
        // cut off, where a place further down could have cost it its entry.
        EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 40);
    }
}

// What a catalogue of `count` lines "paik 1".. prints, one per line.
std::string PrintedLines(int count) {
    std::string out;
    // PrintedLines(2) gives "paik 1\npaik 2\n", and a count of 0 gives an empty text.
    for (int i = 1; i <= count; ++i) out += "paik " + std::to_string(i) + "\n";
    return out;
}

struct ConventionCase {
    const char* label;
    std::vector<std::string> args;
    int exitCode;
    std::string out;
    bool outIsStart;  // `out` is only how stdout begins
    // Empty for --help and --version, which print nothing on standard error.
    std::string errFirstLine;
};

// --help and --version on stdout, a bad argument named on stderr, several
// words as one text, --all, and text typed as letters with combining marks.
TEST(SearchCommand, CommandLineConventions) {
    test::CatalogueDir dir("V\xf5ru linn\r\nKohtla-J\xe4rve linn\r\nTartu vald\r\n\x1a",
                           test::Lines("paik", 45));
    const std::string d = dir.Dir();
    const std::string usage = "usage: pindora-search [--dir DIR]";
    const std::string tooMany =
        "Kirjuta palun t\xc3\xa4psem otsingus\xc3\xb5na (\xc3\xbcle 40 vastuse).";
    const ConventionCase cases[] = {
        {"help", {"--help"}, 0, usage, true, ""},
        {"help among other arguments", {"--dir", d, "--case", "--help", "x"}, 0, usage, true, ""},
        {"version",
         {"--version"},
         0,
         "pindora-search 98.12\nKohaandmed: " + std::string(kDataSource) + "\n",
         false,
         ""},
        {"unknown option",
         {"--dir", d, "--foo", "x"},
         2,
         "",
         false,
         "pindora-search: unknown option '--foo'"},
        {"unknown short option",
         {"-x", "tartu"},
         2,
         "",
         false,
         "pindora-search: unknown option '-x'"},
        {"unknown scope",
         {"--scope", "town", "x"},
         2,
         "",
         false,
         "pindora-search: unknown scope 'town' (all, towns or rural)"},
        {"folder missing",
         {"x", "--dir"},
         2,
         "",
         false,
         "pindora-search: option '--dir' needs a folder"},
        {"scope missing",
         {"x", "--scope"},
         2,
         "",
         false,
         "pindora-search: option '--scope' needs all, towns or rural"},
        {"no text", {"--dir", d, "--case"}, 2, "", false, "pindora-search: no search text"},
        {"words are joined",
         {"--dir", d, "kohtla", "j\xc3\xa4rve"},
         0,
         "Kohtla-J\xc3\xa4rve linn\n",
         false,
         "Valmis."},
        {"joined with one blank",
         {"--dir", d, "tartu", "vald"},
         0,
         "Tartu vald\n",
         false,
         "Valmis."},
        {"an empty word between", {"--dir", d, "tartu", "", "vald"}, 0, "", false, "Valmis."},
        {"words after --", {"--dir", d, "--", "-j\xc3\xa4rve", "--all"}, 0, "", false, "Valmis."},
        {"words after -- found",
         {"--dir", d, "--", "-j\xc3\xa4rve", "linn"},
         0,
         "Kohtla-J\xc3\xa4rve linn\n",
         false,
         "Valmis."},
        {"40 lines at most", {"--dir", d, "paik"}, 0, PrintedLines(40), false, tooMany},
        {"--all lists every line",
         {"--dir", d, "--all", "paik"},
         0,
         PrintedLines(45),
         false,
         "Valmis."},
        {"--all after the text",
         {"--dir", d, "paik", "--all"},
         0,
         PrintedLines(45),
         false,
         "Valmis."},
        {"o and a combining tilde",
         {"--dir", d, "vo\xcc\x83ru"},
         0,
         "V\xc3\xb5ru linn\n",
         false,
         "Valmis."},
        {"a and a combining diaeresis",
         {"--dir", d, "--case", "Ja\xcc\x88rve"},
         0,
         "Kohtla-J\xc3\xa4rve linn\n",
         false,
         "Valmis."},
        {"capital O and a combining tilde",
         {"--dir", d, "VO\xcc\x83RU"},
         0,
         "V\xc3\xb5ru linn\n",
         false,
         "Valmis."},
        {"a mark the code page lacks on o", {"--dir", d, "vo\xcc\x82ru"}, 0, "", false, "Valmis."},
    };
    for (const ConventionCase& c : cases) {
        SCOPED_TRACE(c.label);
        const Outcome outcome = RunCommand(c.args, d);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        if (c.outIsStart)
            EXPECT_EQ(outcome.out.substr(0, c.out.size()), c.out);
        else
            EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')), c.errFirstLine);
        if (c.exitCode == 2) {
            EXPECT_NE(outcome.err.find("\n" + usage), std::string::npos);
            EXPECT_NE(outcome.err.find("pindora-search --help"), std::string::npos);
        }
    }
}

struct PrintedLineCase {
    const char* label;
    std::string line;  // a catalogue line, found by "zz"
    // Adds --raw to the arguments; the expected output is then the line's own bytes.
    bool raw;
    std::string out;
};

// In UTF-8 each line printed is one line with no byte that steers the terminal:
// control characters show as the window shows them. --raw prints the bytes.
TEST(SearchCommand, ControlCharactersPrintedAsSymbols) {
    // A group has 3 bytes in the file and 5 in the output, because the escape byte becomes a
    // symbol of three bytes. The line grows from 210,003 to 350,003 bytes, so output counted by
    // the size of the input would be cut short.
    std::string longLine = "zz ";
    std::string longShown = "zz ";
    for (int i = 0; i < 70'000; ++i) {  // far beyond one piece of the conversion
        longLine += "ab\x1b";
        longShown += "ab\xe2\x90\x9b";
    }
    // A control character is shown by the symbol at U+2400 plus its code: line feed, 0x0a, as
    // U+240A, escape, 0x1b, as U+241B. Delete, 0x7f, has U+2421, and bytes the code page leaves
    // undefined become U+FFFD. The case with byte 0 gives its length of 6, since a string made
    // from the bare literal would end at that byte.
    const PrintedLineCase cases[] = {
        {"line feed inside a line", "zz one\ntwo", false, "zz one\xe2\x90\x8atwo\n"},
        {"escape sequence", "zz \x1b[31mred\x1b[0m", false,
         "zz \xe2\x90\x9b[31mred\xe2\x90\x9b[0m\n"},
        {"byte 0, bell, delete", std::string("zz \0\x07\x7f", 6), false,
         "zz \xe2\x90\x80\xe2\x90\x87\xe2\x90\xa1\n"},
        {"tab stays", "zz a\tb", false, "zz a\tb\n"},
        {"Estonian letters", "zz \xf5\xe4\xf6\xfc", false, "zz \xc3\xb5\xc3\xa4\xc3\xb6\xc3\xbc\n"},
        {"undefined byte starting a control string", "zz \x90q\x9c", false,
         "zz \xef\xbf\xbdq\xef\xbf\xbd\n"},
        {"raw: undefined bytes", "zz \x90q\x9c", true, "zz \x90q\x9c\n"},
        {"long line", longLine, false, longShown + "\n"},
        {"raw: line feed", "zz one\ntwo", true, "zz one\ntwo\n"},
        {"raw: escape and delete", "zz \x1b[2J\x7f\xf5", true, "zz \x1b[2J\x7f\xf5\n"},
    };
    for (const PrintedLineCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A line ends with \r\n. The single \n inside some cases belongs to the line, and so has
        // to come out as a symbol or, with --raw, as itself.
        test::CatalogueDir dir(c.line + "\r\n", "");
        std::vector<std::string> args = {"--dir", dir.Dir(), "zz"};
        if (c.raw) args.insert(args.begin(), "--raw");
        const Outcome outcome = RunCommand(args, dir.Dir());
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, "Valmis.\n");
    }
}

// A line too long for the memory the command may have: the user reads what
// happened, not "std::bad_alloc.".
TEST(SearchCommand, LineBeyondMemoryIsExplained) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#elif defined(_WIN32)
    GTEST_SKIP() << "limits the memory with a POSIX shell's ulimit";
#else
    // The line has 24 << 20 = 25,165,824 bytes. The limit below is given in units of 1024 bytes:
    // 16,000 of them are 16,384,000 bytes, less than the line alone, yet enough for the program to
    // start.
    test::CatalogueDir dir(std::string(24 << 20, 'x') + "\r\n", "");
    // The && keeps the program from running without the limit, should the shell refuse to set it.
    const std::string command = "ulimit -v 16000 && " + std::string(PINDORA_SEARCH_EXE) +
                                " --dir " + dir.Dir() + " x >" + dir.Dir() + "out 2>" + dir.Dir() +
                                "err";
    // The limit holds for the inner shell and what it starts, not for the test process. The
    // command stands in single quotes here, so it must not contain one itself.
    const int status = std::system(("sh -c '" + command + "'").c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // No part of the long line may be printed before the failure.
    EXPECT_EQ(test::ScratchDir::Read(dir.Dir() + "out"), "");
    EXPECT_EQ(test::ScratchDir::Read(dir.Dir() + "err"),
              "pindora-search: " + dir.Path(FileLinnad) +
                  ": Andmebaasi failis on nii pikk rida, et see ei "
                  "mahu m\xc3\xa4llu.\n");
#endif
}

// --geojson: the same lines as the plain output, in the same order, as GeoJSON
// Features that a JSON library reads back.
using nlohmann::json;

std::vector<std::string> OutputLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> FeatureLines(const json& collection) {
    std::vector<std::string> lines;
    for (const json& feature : collection.at("features"))
        lines.push_back(feature.at("properties").at("line").get<std::string>());
    return lines;
}

TEST(SearchCommand, GeoJsonOfTheShippedCatalogue) {
    test::ScratchDir scratch;
    const std::vector<std::vector<std::string>> searches = {
        {"haaslava"}, {"tartu"}, {"--all", "k\xc3\xbcla"}, {"--scope", "towns", "parnu"}};
    for (const auto& search : searches) {
        SCOPED_TRACE(search.back());
        const Outcome plain = RunCommand(search, scratch.Path());
        std::vector<std::string> args = search;
        args.insert(args.begin(), "--geojson");
        const Outcome geo = RunCommand(args, scratch.Path());
        EXPECT_EQ(geo.exitCode, 0);
        EXPECT_EQ(geo.err, plain.err);
        const json collection = json::parse(geo.out);
        EXPECT_EQ(collection.at("type"), "FeatureCollection");
        EXPECT_EQ(FeatureLines(collection), OutputLines(plain.out));
        for (const json& feature : collection.at("features")) {
            SCOPED_TRACE(feature.at("properties").at("line").get<std::string>());
            EXPECT_EQ(feature.at("type"), "Feature");
            const json& point = feature.at("geometry");
            ASSERT_EQ(point.at("type"), "Point");
            const double lon = point.at("coordinates").at(0), lat = point.at("coordinates").at(1);
            EXPECT_TRUE(lon > 21.7 && lon < 28.3 && lat > 57.5 && lat < 59.9) << lon << ", " << lat;
            EXPECT_EQ(feature.at("properties").at("ehak").get<std::string>().size(), 4u);
        }
    }

    const json haaslava = json::parse(RunCommand({"--geojson", "haaslava"}, scratch.Path()).out);
    ASSERT_EQ(haaslava.at("features").size(), 2u);
    EXPECT_EQ(haaslava["features"][0]["properties"],
              json::parse(R"({"line": "Haaslava küla, Kastre vald, Tartu maakond", "ehak": "1696",
                  "type": "küla", "municipality": "Kastre vald", "county": "Tartu maakond",
                  "former_municipality": "Haaslava vald"})"));
    EXPECT_EQ(haaslava["features"][1]["properties"],
              json::parse(R"({"line": "Haaslava vald (kuni 2017), nüüd Kastre vald, Tartu maakond",
                  "ehak": "0185", "type": "vald", "municipality": null,
                  "county": "Tartu maakond"})"));
}

// Every byte 0-255 that a line can hold comes out in --geojson as in the plain output:
// the same character, also for the bytes the code page leaves undefined
// (U+FFFD in both; GeoJSON once wrote U+0080-U+009F for them), except that
// JSON escapes a control character where the plain output shows its picture.
TEST(SearchCommand, GeoJsonWritesEveryByteAsThePlainOutputDoes) {
    std::string towns;
    for (int byte = 0; byte < 256; ++byte) {
        if (byte != '\n' && byte != '\r' && byte != 0x1a)  // which end the line or the file
            towns += "zz " + std::string(1, char(byte)) + "\r\n";
    }
    const test::CatalogueDir dir(towns + "\x1a", "\x1a");
    const std::vector<std::string> lines =
        OutputLines(RunCommand({"--dir", dir.Dir(), "--all", "zz"}, dir.Dir()).out);
    std::vector<std::string> features = FeatureLines(
        json::parse(RunCommand({"--dir", dir.Dir(), "--all", "--geojson", "zz"}, dir.Dir()).out));
    for (std::string& line : features) {
        std::string shown;
        for (const char c : line) {
            if (static_cast<unsigned char>(c) < 0x80)
                Cp1257::AppendShownUtf8(shown, std::string_view(&c, 1));
            else
                shown += c;
        }
        line = shown;
    }
    EXPECT_EQ(features, lines);
    EXPECT_EQ(lines.size(), 253u);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "zz \xef\xbf\xbd"), lines.end());  // byte 0x81
}

// A catalogue of one's own with a map of its own: the points as written
// (six decimals at most, no trailing zeros), the line's control characters
// and quotes escaped, and a line the map does not know without a geometry.
TEST(SearchCommand, GeoJsonOfAUsersCatalogueAndMap) {
    const std::string odd = "zz \"q\" \\ \x01\x1f\xf5";
    test::CatalogueDir dir(odd + "\r\nzz kaks\r\nzz unknown\r\n\x1a", "\x1a");
    std::vector<map::Place> places(2);
    places[0].line = odd;
    places[0].unit = {"zz", "0001"};
    places[0].point = {-75'000'001, 1};
    places[1].line = "zz kaks";
    places[1].unit = {"kaks", "0002"};
    places[1].type = map::UnitType::Alevik;
    places[1].municipality = {"Vald", "0003"};
    places[1].county = {"Maakond", "0004"};
    places[1].point = {26'500'000, 58'000'000};
    places[1].former = {{"Endine", "0005"}, {"Teine", "0006"}};
    dir.Write(std::string(map::kMapFileName), map::EncodeMap(map::PlaceMap({}, std::move(places))));

    const Outcome outcome = RunCommand({"--dir", dir.Dir(), "--geojson", "zz"}, dir.Dir());
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.err, "Valmis.\n");
    EXPECT_NE(outcome.out.find(R"("coordinates":[-75.000001,0.000001])"), std::string::npos);
    EXPECT_NE(outcome.out.find(R"("coordinates":[26.5,58])"), std::string::npos);
    EXPECT_NE(outcome.out.find(R"(zz \"q\" \\ \u0001\u001f)"
                               "\xc3\xb5"),
              std::string::npos)
        << outcome.out;
    const json features = json::parse(outcome.out).at("features");
    ASSERT_EQ(features.size(), 3u);
    EXPECT_EQ(features[0]["properties"]["line"], "zz \"q\" \\ \x01\x1f\xc3\xb5");
    EXPECT_EQ(features[0]["properties"]["type"], "k\xc3\xbcla");
    EXPECT_EQ(features[0]["properties"]["municipality"], nullptr);
    EXPECT_FALSE(features[0]["properties"].contains("former_municipality"));
    EXPECT_EQ(features[1]["properties"],
              json::parse(R"({"line": "zz kaks", "ehak": "0002", "type": "alevik",
                  "municipality": "Vald", "county": "Maakond",
                  "former_municipality": "Endine, Teine"})"));
    EXPECT_EQ(features[2], json::parse(R"({"type": "Feature", "geometry": null,
                                           "properties": {"line": "zz unknown"}})"));
}

// Without a map, or with one that is damaged, every feature is there without a
// geometry, and stderr says why once; the cap of 40, --all and the second
// search without marks as without --geojson.
TEST(SearchCommand, GeoJsonWithoutAMap) {
    test::CatalogueDir dir("P\xe4rnu linn\r\n\x1a", test::Lines("paik", 45));
    const std::string d = dir.Dir();
    const std::string missing = "pindora-search: " + Shown(d + "Kaart.dat") +
                                ": File not found; the features have no geometry.";
    const std::string damaged = "pindora-search: " + Shown(d + "Kaart.dat") +
                                ": damaged map file: it does not begin as a map file does; the "
                                "features have no geometry.";
    const std::string tooMany =
        "Kirjuta palun t\xc3\xa4psem otsingus\xc3\xb5na (\xc3\xbcle 40 vastuse).";
    const std::string withoutMarks =
        "T\xc3\xa4pset vastet ei olnud; leitud t\xc3\xa4pit\xc3\xa4hti arvestamata.";
    const struct {
        const char* label;
        std::string map;  // empty: none
        std::vector<std::string> args;
        std::size_t features;
        std::string firstLine;
        std::string errFirst, errLast;
    } cases[] = {
        {"no map, 40 at most", "", {"paik"}, 40, "paik 1", missing, tooMany},
        {"no map, --all", "", {"--all", "paik"}, 45, "paik 1", missing, "Valmis."},
        {"no map, without marks", "", {"parnu"}, 1, "P\xc3\xa4rnu linn", missing, withoutMarks},
        {"damaged map", "PINDORA", {"paik", "45"}, 1, "paik 45", damaged, "Valmis."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.map.empty())
            dir.Remove("Kaart.dat");
        else
            dir.Write("Kaart.dat", c.map);
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), {"--dir", d, "--geojson"});
        const Outcome outcome = RunCommand(args, d);
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_EQ(outcome.err, c.errFirst + "\n" + c.errLast + "\n");
        const json features = json::parse(outcome.out).at("features");
        ASSERT_EQ(features.size(), c.features);
        EXPECT_EQ(features[0]["properties"]["line"], c.firstLine);
        for (const json& feature : features) {
            EXPECT_EQ(feature["geometry"], nullptr);
            EXPECT_EQ(feature["properties"].size(), 1u);
        }
    }
}

// A map whose places are read only as lines are found: a place found damaged
// is said once, and the features from there on have no geometry.
TEST(SearchCommand, GeoJsonWithAPlaceDamaged) {
    test::CatalogueDir dir("zz yks\r\nzz kaks\r\nzz kolm\r\n\x1a", "\x1a");
    std::vector<map::Place> places(3);
    for (std::size_t i = 0; i < places.size(); ++i) {
        places[i].line = std::vector<std::string>{"zz yks", "zz kaks", "zz kolm"}[i];
        places[i].unit = {"zz", "000" + std::to_string(i)};
        places[i].point = {1'000'000, 2'000'000};
    }
    std::string bytes = map::EncodeMap(map::PlaceMap({}, std::move(places)));
    // The type byte of the second place, after its line and its unit's number.
    const std::size_t line = bytes.find("zz kaks");
    ASSERT_NE(line, std::string::npos);
    bytes[line + 7 + 1] = '\x09';
    dir.Write(std::string(map::kMapFileName), bytes);

    const Outcome outcome = RunCommand({"--dir", dir.Dir(), "--geojson", "zz"}, dir.Dir());
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.err, "pindora-search: " + Shown(dir.Dir() + "Kaart.dat") +
                               ": damaged map file: a place has the unknown type 9; the features "
                               "from here on have no geometry.\nValmis.\n");
    const json features = json::parse(outcome.out).at("features");
    ASSERT_EQ(features.size(), 3u);
    EXPECT_EQ(features[0]["geometry"]["coordinates"], json::parse("[1, 2]"));
    EXPECT_EQ(features[1]["geometry"], nullptr);
    EXPECT_EQ(features[2]["geometry"], nullptr);
}

}  // namespace
}  // namespace pindora
