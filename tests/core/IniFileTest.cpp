// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "IniHelpers.h"
#include "Paths/IniFile.h"
#include "Paths/IniText.h"
#include "ScopedEnv.h"
#include "ScratchDir.h"
#include "base/Exception.h"
#ifndef _WIN32
#include "ChildProcess.h"
#include "FileSizeLimit.h"
#include "Unprivileged.h"
#endif

namespace pindora {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnv;
using test::ScratchDir;
using namespace std::chrono_literals;

constexpr int kDefault = -77;

struct IntegerCase {
    const char* label;
    std::string text;
    std::optional<int> value;  // nothing: the default
};

const IntegerCase kIntegerCases[] = {
    {"plain", "12", 12},
    {"negative", "-5", -5},
    {"plus sign", "+1", 1},
    {"minus zero", "-0", 0},
    {"leading zeros", "007", 7},
    {"largest", "2147483647", INT_MAX},
    {"smallest", "-2147483648", INT_MIN},
    {"one past the largest", "2147483648", std::nullopt},
    {"one past the smallest", "-2147483649", std::nullopt},
    {"far too large", "99999999999999999999", std::nullopt},
    {"$ all ones is -1", "$FFFFFFFF", -1},
    {"$ lower case", "$ff", 255},
    {"$ of 33 bits", "$100000000", std::nullopt},
    {"$ leading zeros", "$000000001", 1},
    {"x", "x1F", 31},
    {"X mixed case", "X1f", 31},
    {"0X", "0X10", 16},
    {"0x largest", "0x7fffffff", INT_MAX},
    {"0x alone", "0x", std::nullopt},
    {"$ alone", "$", std::nullopt},
    {"+ alone", "+", std::nullopt},
    {"- alone", "-", std::nullopt},
    {"sign before $", "-$1", std::nullopt},
    {"sign before 0x", "+0x1", std::nullopt},
    {"two signs", "+-5", std::nullopt},
    {"sign after 0x", "0x-5", std::nullopt},
    {"sign after $", "$+5", std::nullopt},
    {"letters", "abc", std::nullopt},
    {"hex digit without prefix", "1A", std::nullopt},
    {"no hex digit after $", "$G", std::nullopt},
    {"trailing letter", "2x", std::nullopt},
    {"trailing space", "12 ", std::nullopt},
    {"inner space", "1 2", std::nullopt},
    {"space after sign", "- 1", std::nullopt},
    {"leading spaces", " 12", 12},
    {"empty", "", std::nullopt},
    {"spaces only", "   ", std::nullopt},
    {"2048th character is cut (spaces)", std::string(2046, ' ') + "7x", 7},
    {"2048th character is cut (zeros)", std::string(2046, '0') + "7x", 7},
    {"2047th character still counts", std::string(2045, '0') + "7x", std::nullopt},
};

struct BoolCase {
    const char* label;
    std::string text;
    bool withFalse;  // read with default false
    bool withTrue;   // read with default true
};

const BoolCase kBoolCases[] = {
    {"1", "1", true, true},        {"2", "2", true, true},      {"-1", "-1", true, true},
    {"$10", "$10", true, true},    {"0", "0", false, false},    {"0x0", "0x0", false, false},
    {"true", "true", false, true}, {"yes", "yes", false, true}, {"empty", "", false, true},
};

std::string Section(const std::string& name, const std::string& key, const std::string& value) {
    return "[" + name + "]\r\n" + key + "=" + value + "\r\n";
}

#ifndef _WIN32
// The permission bits of a file or folder, 0 when there is none.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

std::string Octal(mode_t mode) {
    char text[16];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode));
    return text;
}

// Sets the umask for as long as it lives.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t old_;
};
#endif

// What a write answers: "written", or the text of its failure.
[[maybe_unused]] std::string Outcome(const std::function<void()>& write) {
    try {
        write();
        return "written";
    } catch (const Exception& e) {
        return e.what();
    }
}

class IniFileTest : public ::testing::Test {
protected:
    std::string Name() const { return dir_ / "Tolvara.ini"; }
    std::string Bytes() const { return ScratchDir::Read(Name()); }
    void SetBytes(const std::string& bytes) const { ScratchDir::Write(Name(), bytes); }
    std::set<std::string> Listing() const { return ScratchDir::Names(dir_.Path()); }

    ScratchDir dir_;
};

TEST(IniTextTest, ReadsWholeNumbers) {
    for (const IntegerCase& c : kIntegerCases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(IniInteger(c.text), c.value);
    }
}

// A carriage return that no line feed follows ends its line too; before, it
// joined the next key's name ("\rW"), so W went unread and a second W was
// appended on saving. Writing keeps every line end as it was.
TEST(IniTextTest, ALoneCarriageReturnEndsALine) {
    struct Case {
        const char* label;
        std::string text;
        std::string afterSettingW;  // W set to 7
    };
    const Case cases[] = {
        {"after LF", "[S]\n\rW=500\n", "[S]\n\rW=7\n"},
        {"lines ended by CR only", "[S]\rL=1\rW=500\rT=2\r", "[S]\rL=1\rW=7\rT=2\r"},
        {"CR before CR LF", "[S]\r\r\nW=500\r\n", "[S]\r\r\nW=7\r\n"},
        {"last line ended by CR", "[S]\r\nL=1\r\nW=500\r", "[S]\r\nL=1\r\nW=7\r"},
        {"section header ended by CR", "[A]\rW=1\r[S]\rW=500", "[A]\rW=1\r[S]\rW=7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(FindIniValue(c.text, "S", "W"), "500");
        EXPECT_EQ(SetIniValue(c.text, "S", "W", "7"), c.afterSettingW);
    }
    // A new entry after a last line ended by CR alone starts on a line of its own.
    EXPECT_EQ(SetIniValue("[S]\rL=1\r", "S", "H", "3"), "[S]\rL=1\rH=3\r\n");
}

TEST_F(IniFileTest, ReadsWholeNumbersFromTheFile) {
    for (const IntegerCase& c : kIntegerCases) {
        // Blanks around a value are trimmed before it is read as a number.
        if (!c.text.empty() && (c.text.front() == ' ' || c.text.back() == ' ')) continue;
        SCOPED_TRACE(c.label);
        SetBytes(Section("Pindora", "K", c.text));
        const TIniFile ini(Name());
        EXPECT_EQ(ini.ReadInteger("Pindora", "K", kDefault), c.value.value_or(kDefault));
    }
}

TEST_F(IniFileTest, ReadsBooleansAsWholeNumbers) {
    for (const BoolCase& c : kBoolCases) {
        SCOPED_TRACE(c.label);
        SetBytes(Section("Pindora", "K", c.text));
        const TIniFile ini(Name());
        EXPECT_EQ(ini.ReadBool("Pindora", "K", false), c.withFalse);
        EXPECT_EQ(ini.ReadBool("Pindora", "K", true), c.withTrue);
    }
}

TEST_F(IniFileTest, WritesPlainDecimalAndOneOrZero) {
    TIniFile ini(Name());
    test::SaveInteger(ini, "S", "Min", INT_MIN);
    test::SaveInteger(ini, "S", "Max", INT_MAX);
    test::SaveInteger(ini, "S", "Zero", 0);
    test::SaveInteger(ini, "S", "Seven", 7);
    test::SaveBool(ini, "S", "Yes", true);
    test::SaveBool(ini, "S", "No", false);
    test::SaveString(ini, "S", "Text", "a b");
    EXPECT_EQ(Bytes(),
              "[S]\r\nMin=-2147483648\r\nMax=2147483647\r\nZero=0\r\nSeven=7\r\n"
              "Yes=1\r\nNo=0\r\nText=a b\r\n");
    EXPECT_EQ(ini.ReadInteger("S", "Min", 0), INT_MIN);
    EXPECT_TRUE(ini.ReadBool("S", "Yes", false));
    EXPECT_FALSE(ini.ReadBool("S", "No", true));
    EXPECT_EQ(ini.ReadString("S", "Text", ""), "a b");
}

TEST_F(IniFileTest, FindsValuesTheWayWindowsDoes) {
    SetBytes(
        "K=before any section\r\n"
        "[Other]\r\n"
        "L=1\r\n"
        "[ pindora ]\n"
        "; L=2\r\n"
        "  l\t =\t 3 \t\r\n"
        "L=4\r\n"
        "no equals sign here\r\n"
        "Empty=\r\n"
        "Eq=a=b\n"
        "Quoted=\"5\"\r\n"
        "Single=' x '\r\n"
        "Unmatched=\"5'\r\n"
        "\r\n"
        "[Pindora]\r\n"
        "T=9\r\n");
    struct Case {
        const char* label;
        const char* section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"blanks and letter case do not count", "Pindora", "L", "3"},
        {"upper case asked", "PINDORA", "l", "3"},
        {"other section", "other", "L", "1"},
        {"only the first section of a name counts", "Pindora", "T", "<default>"},
        {"entries before any section belong to none", "", "K", "<default>"},
        {"a comment is no entry", "Pindora", "; L", "<default>"},
        {"a line without '=' is no entry", "Pindora", "no equals sign here", "<default>"},
        {"an empty value is a value", "Pindora", "Empty", ""},
        {"the value runs from the first '='", "Pindora", "Eq", "a=b"},
        {"matching quotes are not part of the value", "Pindora", "Quoted", "5"},
        {"single quotes too, blanks inside kept", "Pindora", "Single", " x "},
        {"quotes that do not match stay", "Pindora", "Unmatched", "\"5'"},
        {"missing section", "Nowhere", "L", "<default>"},
    };
    const TIniFile ini(Name());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ini.ReadString(c.section, c.key, "<default>"), c.value);
    }
    EXPECT_EQ(ini.ReadInteger("Pindora", "L", kDefault), 3);
}

TEST_F(IniFileTest, TrimsBlanksAroundAValueBeforeReadingANumber) {
    SetBytes("[S]\nA= \t12\t \nB=\"12\"\n");
    const TIniFile ini(Name());
    EXPECT_EQ(ini.ReadInteger("S", "A", kDefault), 12);
    EXPECT_EQ(ini.ReadInteger("S", "B", kDefault), 12);
}

// The values read belong together: they are those of the file when it was
// opened, whatever another program saves meanwhile, and then those of the
// file's own last save.
TEST_F(IniFileTest, ReadsTheFileOnceWhenItIsOpened) {
    const TIniFile missing(Name());
    EXPECT_EQ(missing.ReadInteger("S", "K", kDefault), kDefault);
    EXPECT_FALSE(fs::exists(test::FsPath(Name())));  // reading creates nothing
    SetBytes(Section("S", "K", "1") + "L=1\r\n");
    EXPECT_EQ(missing.ReadInteger("S", "K", kDefault), kDefault);

    TIniFile ini(Name());
    EXPECT_EQ(ini.ReadInteger("S", "K", kDefault), 1);
    TIniFile other(Name());
    test::SaveInteger(other, "S", "K", 2);
    EXPECT_EQ(ini.ReadInteger("S", "K", kDefault), 1);
    EXPECT_EQ(other.ReadInteger("S", "K", kDefault), 2);
    SetBytes(Section("S", "K", "3") + "L=3\r\n");
    test::SaveInteger(ini, "S", "M", 4);  // starts from the file as it is then
    EXPECT_EQ(ini.ReadInteger("S", "K", kDefault), 3);
    EXPECT_EQ(ini.ReadInteger("S", "L", kDefault), 3);
    EXPECT_EQ(ini.ReadInteger("S", "M", kDefault), 4);

    fs::remove(test::FsPath(Name()));
    fs::create_directory(test::FsPath(Name()));
    EXPECT_EQ(TIniFile(Name()).ReadInteger("S", "K", kDefault), kDefault);  // a folder: nothing
}

TEST_F(IniFileTest, SavingLeavesEveryOtherLineAsItWas) {
    SetBytes(
        "; settings\r\n"
        "[Other]\r\n"
        "L=1\r\n"
        "Unknown = keep me \r\n"
        "\r\n"
        "[ pindora ]\n"
        "; comment\n"
        "  l\t =\t 3 \n"
        "max=0\r\n"
        "Max=1\r\n"
        "odd line\r\n"
        "\r\n"
        "; about the last section\r\n"
        "[Last]\r\n"
        "x=1");
    TIniFile ini(Name());
    test::SaveInteger(ini, "Pindora", "L", -20);
    test::SaveBool(ini, "Pindora", "Max", true);
    test::SaveInteger(ini, "Pindora", "W", 640);
    EXPECT_EQ(Bytes(),
              "; settings\r\n"
              "[Other]\r\n"
              "L=1\r\n"
              "Unknown = keep me \r\n"
              "\r\n"
              "[ pindora ]\n"
              "; comment\n"
              "L=-20\n"
              "Max=1\r\n"
              "Max=1\r\n"
              "odd line\r\n"
              "W=640\r\n"
              "\r\n"
              "; about the last section\r\n"
              "[Last]\r\n"
              "x=1");
}

TEST_F(IniFileTest, PlacesNewEntriesAndSections) {
    struct Case {
        const char* label;
        std::optional<std::string> before;  // nothing: no file
        std::string after;                  // once S/k is set to v
    };
    const Case cases[] = {
        {"no file", std::nullopt, "[S]\r\nk=v\r\n"},
        {"empty file", "", "[S]\r\nk=v\r\n"},
        {"new section after a last line without line end", "[A]\nx=1",
         "[A]\nx=1\r\n[S]\r\nk=v\r\n"},
        {"new section after LF", "[A]\nx=1\n", "[A]\nx=1\n[S]\r\nk=v\r\n"},
        {"entries before any section do not count", "k=0\r\n", "k=0\r\n[S]\r\nk=v\r\n"},
        {"new entry after a last line without line end", "[S]\r\nx=1", "[S]\r\nx=1\r\nk=v\r\n"},
        {"new entry before the blank lines ending its section", "[S]\r\nx=1\r\n\r\n\r\n[B]\r\n",
         "[S]\r\nx=1\r\nk=v\r\n\r\n\r\n[B]\r\n"},
        {"new entry in an empty section", "[S]\n[B]\n", "[S]\nk=v\r\n[B]\n"},
        {"new entry in the first section of its name", "[S]\nx=1\n[S]\ny=1\n",
         "[S]\nx=1\nk=v\r\n[S]\ny=1\n"},
        {"replaced entry keeps its line end", "[S]\nK = old\nz=1\n", "[S]\nk=v\nz=1\n"},
        {"replaced last entry without line end", "[S]\r\nk=old", "[S]\r\nk=v"},
        {"only the first of two entries is replaced", "[S]\r\nk=1\r\nk=2\r\n",
         "[S]\r\nk=v\r\nk=2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove(test::FsPath(Name()));
        if (c.before) SetBytes(*c.before);
        TIniFile ini(Name());
        test::SaveString(ini, "S", "k", "v");
        EXPECT_EQ(Bytes(), c.after);
        EXPECT_EQ(ini.ReadString("S", "k", ""), "v");
    }
}

// A settings file that says it is empty and never ends (a link to a file of
// /proc) reads as the empty file it claims to be: the defaults, at once, and
// no memory filled.
TEST_F(IniFileTest, EndlessFileReadsAsWhatItsLengthSays) {
#ifdef _WIN32
    GTEST_SKIP() << "a link to a file of /proc";
#else
    fs::create_symlink("/proc/self/pagemap", Name());
    const auto answer = test::AnswerWithin(10s, [&] {
        const TIniFile ini(Name());
        return std::to_string(ini.ReadInteger("Pindora", "L", kDefault));
    });
    EXPECT_EQ(answer.value_or("<hung>"), std::to_string(kDefault));
#endif
}

TEST_F(IniFileTest, RefusedWriteThrowsAndLeavesNothingBehind) {
    ScratchDir::Write(dir_ / "afile", "plain file");
    fs::create_directory(test::FsPath(dir_ / "folder.ini"));
    fs::create_directory(test::FsPath(dir_ / "locked.ini.lock"));
    struct Case {
        const char* label;
        std::string name;
        std::errc reason;  // which step failed, and why
    };
    const Case cases[] = {
        {"folder is a regular file", dir_ / "afile/Tolvara.ini", std::errc::not_a_directory},
        {"the name is a folder", dir_ / "folder.ini", std::errc::is_a_directory},
        {"the lock cannot be created", dir_ / "locked.ini", std::errc::is_a_directory},
    };
    const std::set<std::string> before = Listing();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TIniFile ini(c.name);
        try {
            test::SaveInteger(ini, "Pindora", "Max", 1);
            ADD_FAILURE() << "no exception";
        } catch (const EIniWriteError& e) {
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + c.name);
            EXPECT_EQ(e.Reason(), c.reason) << e.Reason().message();
        }
        EXPECT_EQ(ini.ReadInteger("Pindora", "Max", kDefault), kDefault);
    }
    // No new file is left behind, only the lock of the writers, which stays for good.
    std::set<std::string> expected = before;
    expected.insert("folder.ini.lock");
    EXPECT_EQ(Listing(), expected);
    EXPECT_EQ(ScratchDir::Read(dir_ / "afile"), "plain file");
}

// A save whose new text cannot be written (the disk is full) fails and
// leaves the file as it was, with nothing of the new text beside it.
TEST_F(IniFileTest, InterruptedWriteLeavesTheOldFileWhole) {
#ifdef _WIN32
    GTEST_SKIP() << "the file size limit of POSIX (on Windows: "
                    "WindowsFiles.ASaveReplacesAFileOthersReadAndFailsOnOneHeldWhole)";
#else
    const std::string old = "[S]\r\nK=1\r\n; long comment " + std::string(100000, '-') + "\r\n";
    for (const bool exists : {true, false}) {
        SCOPED_TRACE(exists ? "file exists" : "no file");
        fs::remove(test::FsPath(Name()));
        if (exists) SetBytes(old);
        TIniFile ini(Name());
        try {
            const test::FileSizeLimit full(4, false);
            test::SaveInteger(ini, "S", "K", 2);
            ADD_FAILURE() << "no exception";
        } catch (const EIniWriteError& e) {
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + Name());
            EXPECT_EQ(e.Reason(), std::errc::file_too_large) << e.Reason().message();
        }
        EXPECT_EQ(Bytes(), exists ? old : "<missing>");
        std::set<std::string> expected{"Tolvara.ini.lock"};
        if (exists) expected.insert("Tolvara.ini");
        EXPECT_EQ(Listing(), expected);
        EXPECT_EQ(ini.ReadInteger("S", "K", kDefault), exists ? 1 : kDefault);
    }
#endif
}

// Killed by the system while it writes its new text (the file size limit's
// signal), a writer leaves the file as it was and nothing beside it.
TEST_F(IniFileTest, AWriterKilledMidSaveLeavesNothingBehind) {
#ifdef _WIN32
    GTEST_SKIP()
        << "kills a forked writer (on Windows: WindowsFiles.AKilledSaveLeavesTheOldFileWhole)";
#else
    const std::string old = "[S]\r\nK=1\r\n";
    for (const bool exists : {true, false}) {
        SCOPED_TRACE(exists ? "file exists" : "no file");
        fs::remove(test::FsPath(Name()));
        if (exists) SetBytes(old);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            TIniFile ini(Name());
            const test::FileSizeLimit full(4, true);
            try {
                test::SaveInteger(ini, "S", "K", 2);
            } catch (...) {
            }
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ)
            << "the writer was not killed while writing its new text: status " << status;

        EXPECT_EQ(Bytes(), exists ? old : "<missing>");
        std::set<std::string> expected{"Tolvara.ini.lock"};
        if (exists) expected.insert("Tolvara.ini");
        EXPECT_EQ(Listing(), expected);
    }
#endif
}

TEST_F(IniFileTest, AWriteSweepsAwayWhatKilledWritersLeft) {
    SetBytes(Section("S", "K", "1"));
    // A writer killed just as it named its new file leaves it under this kind
    // of name; anything else is somebody else's.
    const std::set<std::string> others = {
        "Tolvara.ini.new-Ab12C", "Tolvara.ini.new-Ab12Cde", "Tolvara.ini.new-Ab_2Cd",
        "Tolvara.ini.backup",    "Other.ini.new-Ab12Cd",    "Tolvara.ini.Ab12Cd",
    };
    for (const std::string& name : others) ScratchDir::Write(dir_ / name, "keep");
    ScratchDir::Write(dir_ / "Tolvara.ini.new-Ab12Cd", "stale");
    ScratchDir::Write(dir_ / "Tolvara.ini.new-zzzzz9", "stale");

    TIniFile ini(Name());
    test::SaveInteger(ini, "S", "K", 2);
    std::set<std::string> expected = others;
    expected.insert({"Tolvara.ini", "Tolvara.ini.lock"});
    EXPECT_EQ(Listing(), expected);
    EXPECT_EQ(Bytes(), Section("S", "K", "2"));
}

TEST_F(IniFileTest, AWriterThatCannotGetTheLockGivesUpSoon) {
#ifdef _WIN32
    GTEST_SKIP() << "flock and a named pipe (on Windows: "
                    "WindowsFiles.AWriterThatCannotGetTheLockGivesUpSoon)";
#else
    const std::string old = Section("S", "K", "1");
    struct Case {
        const char* label;
        std::function<int()> block;  // returns what to close afterwards
    };
    const Case cases[] = {
        {"another process holds the lock",
         [&] {
             const int fd = ::open((Name() + ".lock").c_str(), O_RDONLY | O_CREAT, 0644);
             EXPECT_EQ(::flock(fd, LOCK_EX), 0);
             return fd;
         }},
        {"a pipe named as the lock",
         [&] {
             EXPECT_EQ(::mkfifo((Name() + ".lock").c_str(), 0644), 0);
             return -1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SetBytes(old);
        const int holder = c.block();
        // The write runs in a process of its own, which the lock shuts out.
        const auto answer = test::AnswerWithin(10s, [&] {
            TIniFile ini(Name(), test::WaitingAtMost(100ms));
            return Outcome([&] { test::SaveInteger(ini, "S", "K", 2); });
        });
        EXPECT_EQ(answer.value_or("<hung>"), "Unable to write to " + Name());
        EXPECT_EQ(Bytes(), old);
        if (holder >= 0) ::close(holder);
        fs::remove(test::FsPath(Name() + ".lock"));
    }
    // Once the lock is free, the write goes through.
    TIniFile ini(Name(), test::WaitingAtMost(100ms));
    EXPECT_EQ(Outcome([&] { test::SaveInteger(ini, "S", "K", 2); }), "written");
#endif
}

// A writer that writes without a pause lets go of the lock only for a moment
// between two writes; another one waiting must still get its turn.
TEST_F(IniFileTest, AWriterThatNeverPausesCannotKeepOthersOut) {
#ifdef _WIN32
    GTEST_SKIP()
        << "forks a writer (on Windows: WindowsFiles.AWriterThatNeverPausesCannotKeepOthersOut)";
#else
    int stop[2], started[2];
    ASSERT_EQ(::pipe(stop), 0);
    ASSERT_EQ(::pipe(started), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::fcntl(stop[0], F_SETFL, O_NONBLOCK);
        TIniFile ini(Name());
        char byte;
        for (int i = 0; ::read(stop[0], &byte, 1) < 0; ++i) {
            std::string key = "K";
            key += std::to_string(i % 20);
            try {
                test::SaveInteger(ini, "Busy", key, i);
            } catch (...) {
            }
            if (i == 0 && ::write(started[1], "!", 1) != 1) ::_exit(1);
        }
        ::_exit(0);
    }
    char byte;
    ASSERT_EQ(::read(started[0], &byte, 1), 1);
    TIniFile ini(Name(), test::WaitingAtMost(500ms));
    int refused = 0;
    for (int i = 0; i < 20; ++i) {
        if (Outcome([&] { test::SaveInteger(ini, "Other", "K" + std::to_string(i), i); }) !=
            "written")
            ++refused;
    }
    ASSERT_EQ(::write(stop[1], "!", 1), 1);
    ::waitpid(pid, nullptr, 0);
    for (const int fd : {stop[0], stop[1], started[0], started[1]}) ::close(fd);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(ini.ReadInteger("Other", "K19", -1), 19);
#endif
}

// A file the user may write, in a folder the user may not write to: no new
// file can be made beside it, so it is rewritten in its place; what cannot be
// written at all is refused.
TEST_F(IniFileTest, InAFolderClosedToUsAWritableFileIsRewrittenInPlace) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX permissions and a second account";
#else
    const std::optional<test::Account> user = test::UnprivilegedAccount();
    if (!user) GTEST_SKIP() << "running as root and there is no user \"nobody\"";
    ::chmod(dir_.Path().c_str(), 0711);  // the user may pass through
    const std::string old = "; mine\r\n[Pindora]\r\nL=1\r\n[Other]\r\nx=1\r\n";
    struct Case {
        const char* label;
        std::optional<mode_t> fileMode;  // nothing: no file
        std::string answer;
        std::string after;
    };
    const std::string name = dir_ / "closed/Tolvara.ini";
    const Case cases[] = {
        {"a writable file", 0600, "written", "; mine\r\n[Pindora]\r\nL=-70\r\n[Other]\r\nx=1\r\n"},
        {"a read-only file", 0400, "Unable to write to " + name, old},
        {"no file", std::nullopt, "Unable to write to " + name, "<missing>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(test::FsPath(dir_ / "closed"));
        fs::create_directory(test::FsPath(dir_ / "closed"));
        if (c.fileMode) {
            ScratchDir::Write(name, old);
            ASSERT_EQ(::chown(name.c_str(), user->uid, user->gid), 0);
            ::chmod(name.c_str(), *c.fileMode);
        }
        ASSERT_EQ(::chown((dir_ / "closed").c_str(), user->uid, user->gid), 0);
        ::chmod((dir_ / "closed").c_str(), 0500);
        struct stat before {};
        ::stat(name.c_str(), &before);

        const auto answer = test::AnswerWithin(10s, [&]() -> std::string {
            if (!test::BecomeUnprivileged(*user)) return "<no account>";
            TIniFile ini(name);
            return Outcome([&] { test::SaveInteger(ini, "Pindora", "L", -70); });
        });
        EXPECT_EQ(answer.value_or("<hung>"), c.answer);
        EXPECT_EQ(ScratchDir::Read(name), c.after);
        struct stat after {};
        if (c.fileMode && ::stat(name.c_str(), &after) == 0) {
            EXPECT_EQ(after.st_ino, before.st_ino);  // the same file, not a new one
            EXPECT_EQ(after.st_uid, user->uid);
            EXPECT_EQ(after.st_mode & 07777, *c.fileMode);
        }
        EXPECT_EQ(ScratchDir::Names(dir_ / "closed"),
                  c.fileMode ? std::set<std::string>{"Tolvara.ini"} : std::set<std::string>{});
        ::chmod((dir_ / "closed").c_str(), 0700);
    }
#endif
}

TEST_F(IniFileTest, ReplacedFileKeepsItsPermissions) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX permission bits and the umask";
#else
    TIniFile ini(Name());
    {
        const ScopedUmask umask(027);
        test::SaveInteger(ini, "S", "K", 1);
    }
    EXPECT_EQ(fs::status(Name()).permissions(), fs::perms(0640));  // a new file: 0666 less umask

    fs::permissions(Name(), fs::perms(0604));
    test::SaveInteger(ini, "S", "K", 2);
    EXPECT_EQ(fs::status(Name()).permissions(), fs::perms(0604));
    EXPECT_EQ(Bytes(), Section("S", "K", "2"));
#endif
}

// Another user watching the folder must never find the text of a private file
// in a file they may read, not even for a moment while it is being saved.
TEST_F(IniFileTest, APrivateFileStaysPrivateWhileItIsSaved) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX permission bits, watched with inotify";
#else
    const ScopedUmask umask(022);  // new files readable by everybody
    // Large, so that writing the new text takes a while.
    SetBytes("[Other]\r\npassword=secret\r\n; " + std::string(8 << 20, '-') + "\r\n");
    ::chmod(Name().c_str(), 0600);
    ScratchDir::Write(Name() + ".lock", "");  // holds nothing, may be seen

    // Records the permissions of every file the moment it shows up.
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, dir_.Path().c_str(), IN_CREATE | IN_MOVED_TO), 0);
    std::map<std::string, mode_t> seen;
    std::atomic<bool> saved{false};
    std::thread watcher([&] {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            pollfd p{watch, POLLIN, 0};
            if (::poll(&p, 1, 10) == 0 && saved) return;
            const ssize_t n = ::read(watch, buffer, sizeof buffer);
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && seen.count(event->name) == 0) {
                    if (const mode_t mode = ModeOf(dir_ / event->name)) seen[event->name] = mode;
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    });
    TIniFile saving(Name());
    test::SaveInteger(saving, "Pindora", "L", 1);
    saved = true;
    watcher.join();
    ::close(watch);

    // The watcher saw at least the new file taking the old one's place.
    EXPECT_EQ(seen.count("Tolvara.ini"), 1u);
    for (const auto& [name, mode] : seen) {
        EXPECT_EQ(mode & 077, 0u) << name << " was seen with mode " << Octal(mode);
    }
    EXPECT_EQ(Octal(ModeOf(Name())), "0600");
    EXPECT_EQ(TIniFile(Name()).ReadString("Other", "password", ""), "secret");
#endif
}

TEST_F(IniFileTest, WritesThroughASymbolicLink) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need a privilege on Windows";
#else
    fs::create_directory(test::FsPath(dir_ / "real"));
    ScratchDir::Write(dir_ / "real/target.ini", "; mine\r\n" + Section("S", "K", "1"));
    fs::create_symlink("real/target.ini", Name());
    TIniFile ini(Name());
    test::SaveInteger(ini, "S", "K", 2);
    test::SaveInteger(ini, "S", "New", 3);
    EXPECT_TRUE(fs::is_symlink(Name()));
    EXPECT_EQ(fs::read_symlink(Name()), "real/target.ini");
    EXPECT_EQ(ScratchDir::Read(dir_ / "real/target.ini"), "; mine\r\n[S]\r\nK=2\r\nNew=3\r\n");
#endif
}

struct WritersCase {
    const char* label;
    bool closedFolder;  // the folder is closed to the unprivileged writers
    bool firstIsRoot;   // the first writer may write the folder all the same
};

void PrintTo(const WritersCase& c, std::ostream* out) { *out << c.label; }

const WritersCase kWritersCases[] = {
    {"AllReplaceTheFile", false, false},
    {"AllRewriteItInPlace", true, false},
    // The others see neither the lock of the writers (the first's, 0600)
    // nor a way to make a new file: they have the lock on the file alone.
    {"OneReplacesItTheOthersRewriteItInPlace", true, true},
};

class ThreeWritersTest : public IniFileTest, public ::testing::WithParamInterface<WritersCase> {};

TEST_P(ThreeWritersTest, WritingAtOnceLoseNothing) {
#ifdef _WIN32
    GTEST_SKIP() << "forked writers under POSIX accounts (on Windows: "
                    "WindowsFiles.ThreeWritersAtOnceLoseNothing)";
#else
    constexpr int kKeys = 200;
    const WritersCase& c = GetParam();
    const std::optional<test::Account> user = test::UnprivilegedAccount();
    if (c.closedFolder && !user) GTEST_SKIP() << "running as root and there is no user \"nobody\"";
    if (c.firstIsRoot && !test::RunningAsRoot()) GTEST_SKIP() << "needs a second account (root)";
    ::chmod(dir_.Path().c_str(), 0711);  // the user may pass through
    const std::string name = dir_ / "shared/Tolvara.ini";
    fs::remove_all(test::FsPath(dir_ / "shared"));
    fs::create_directory(test::FsPath(dir_ / "shared"));
    if (c.closedFolder) {
        ScratchDir::Write(name, "");
        ::chmod(name.c_str(), 0600);
        if (c.firstIsRoot) {
            ScratchDir::Write(name + ".lock", "");
            ::chmod((name + ".lock").c_str(), 0600);
        }
        ASSERT_EQ(::chown(name.c_str(), user->uid, user->gid), 0);
        ASSERT_EQ(::chown((dir_ / "shared").c_str(), user->uid, user->gid), 0);
        ::chmod((dir_ / "shared").c_str(), 0500);
    }
    std::vector<pid_t> children;
    for (const char* prefix : {"A", "B", "C"}) {
        const bool unprivileged = c.closedFolder && !(c.firstIsRoot && prefix[0] == 'A');
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int status = 0;
            try {
                if (unprivileged && !test::BecomeUnprivileged(*user)) ::_exit(2);
                TIniFile ini(name);
                for (int i = 0; i < kKeys; ++i) {
                    test::SaveInteger(ini, "S", prefix + std::to_string(i), i * 7);
                }
            } catch (...) {
                status = 1;
            }
            ::_exit(status);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    const TIniFile ini(name);
    int missing = 0;
    for (const char* prefix : {"A", "B", "C"}) {
        for (int i = 0; i < kKeys; ++i) {
            if (ini.ReadInteger("S", prefix + std::to_string(i), -1) != i * 7) ++missing;
        }
    }
    EXPECT_EQ(missing, 0);
    std::set<std::string> expected{"Tolvara.ini"};
    if (!c.closedFolder || c.firstIsRoot) expected.insert("Tolvara.ini.lock");
    EXPECT_EQ(ScratchDir::Names(dir_ / "shared"), expected);
    if (c.closedFolder) {
        struct stat info {};
        ::stat(name.c_str(), &info);
        EXPECT_EQ(info.st_uid, user->uid);  // still the user's, whoever wrote it
    }
    ::chmod((dir_ / "shared").c_str(), 0700);
#endif
}

INSTANTIATE_TEST_SUITE_P(Ways, ThreeWritersTest, ::testing::ValuesIn(kWritersCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(IniFileNameTest, BareNameLiesInTheConfigurationFolder) {
#ifdef _WIN32
    GTEST_SKIP() << "the configuration folder is XDG_CONFIG_HOME on POSIX systems only";
#else
    struct Case {
        const char* label;
        std::optional<std::string> xdg;  // nothing: unset; "<dir>": the scratch folder
        std::string expected;            // under the scratch folder, which is also HOME
    };
    const Case cases[] = {
        {"XDG_CONFIG_HOME set", "<dir>/conf", "conf/Tolvara.ini"},
        {"XDG_CONFIG_HOME set, two folders missing", "<dir>/a/conf", "a/conf/Tolvara.ini"},
        {"XDG_CONFIG_HOME unset", std::nullopt, ".config/Tolvara.ini"},
        {"XDG_CONFIG_HOME empty", "", ".config/Tolvara.ini"},
        {"XDG_CONFIG_HOME relative", "conf", ".config/Tolvara.ini"},
    };
    const ScopedUmask umask(022);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ScratchDir dir;
        std::optional<std::string> xdg = c.xdg;
        if (xdg && xdg->starts_with("<dir>")) xdg = dir.Path() + xdg->substr(5);
        const ScopedEnv home("HOME", dir.Path());
        const ScopedEnv config("XDG_CONFIG_HOME", xdg);

        TIniFile ini("Tolvara.ini");
        EXPECT_EQ(ini.Path(), dir / c.expected);
        test::SaveInteger(ini, "Pindora", "L", 5);  // creates the folder
        EXPECT_EQ(ScratchDir::Read(dir / c.expected), Section("Pindora", "L", "5"));
        // Every folder it created is the user's alone.
        for (fs::path folder = fs::path(ini.Path()).parent_path(); folder != dir.Path();
             folder = folder.parent_path()) {
            EXPECT_EQ(Octal(ModeOf(folder)), "0700") << folder;
        }
        EXPECT_EQ(ini.ReadInteger("Pindora", "L", kDefault), 5);
    }
#endif
}

}  // namespace
}  // namespace pindora
