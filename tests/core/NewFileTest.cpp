// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <set>
#include <string>

#include "ScratchDir.h"
#include "os/Files.h"

namespace pindora {
namespace {

namespace fs = std::filesystem;
using os::NewFile;
using test::ScratchDir;

std::set<std::string> Listing(const ScratchDir& dir) { return ScratchDir::Names(dir.Path()); }

// Where the file system has no unnamed files, the new file has a name from the
// start; a writer killed before it replaced the target leaves it behind, for
// the next writer to sweep away.
TEST(NewFile, ANamedOneLeftByAKilledWriterIsSweptAway) {
#ifdef _WIN32
    GTEST_SKIP()
        << "kills a forked writer (on Windows: IniFileTest.AWriteSweepsAwayWhatKilledWritersLeft)";
#else
    const ScratchDir dir;
    const std::string target = dir / "Tolvara.ini";
    ScratchDir::Write(target, "old");
    ScratchDir::Write(dir / "Tolvara.ini.keep", "keep");

    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        NewFile replacement;
        const bool written = !NewFile::Create(target, nullptr, replacement, NewFile::Kind::Named) &&
                             !replacement.Write("new") && !replacement.Finish(nullptr);
        ::_exit(written ? 0 : 1);  // killed, as it were: nothing cleans up
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Listing(dir).size(), 3u);  // the target, the other file and the leftover

    NewFile::SweepLeftovers(target);
    EXPECT_EQ(Listing(dir), (std::set<std::string>{"Tolvara.ini", "Tolvara.ini.keep"}));
    EXPECT_EQ(ScratchDir::Read(target), "old");
#endif
}

TEST(NewFile, ReplacesTheTargetWhetherNamedOrNot) {
    for (const auto kind : {NewFile::Kind::Unnamed, NewFile::Kind::Named}) {
        SCOPED_TRACE(kind == NewFile::Kind::Named ? "named" : "unnamed");
        const ScratchDir dir;
        const std::string target = dir / "Tolvara.ini";
        ScratchDir::Write(target, "old");
        {
            // One that goes without replacing anything leaves nothing.
            NewFile abandoned;
            const std::error_code error = NewFile::Create(target, nullptr, abandoned, kind);
            ASSERT_FALSE(error) << error.message();
            EXPECT_FALSE(abandoned.Write("lost"));
        }
        EXPECT_EQ(Listing(dir), std::set<std::string>{"Tolvara.ini"});

        NewFile replacement;
        const std::error_code error = NewFile::Create(target, nullptr, replacement, kind);
        ASSERT_FALSE(error) << error.message();
#ifdef _WIN32
        EXPECT_FALSE(replacement.Name().empty());  // Windows has no unnamed files
#else
        EXPECT_EQ(replacement.Name().empty(), kind == NewFile::Kind::Unnamed);
#endif
        EXPECT_FALSE(replacement.Write("new"));
        EXPECT_FALSE(replacement.Finish(nullptr));
        EXPECT_FALSE(replacement.Replace(target));
        EXPECT_EQ(ScratchDir::Read(target), "new");
        EXPECT_EQ(Listing(dir), std::set<std::string>{"Tolvara.ini"});
    }
}

}  // namespace
}  // namespace pindora
