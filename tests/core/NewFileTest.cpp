// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ScratchDir.h"
#include "os/Files.h"

namespace pindora {
namespace {

using os::NewFile;
using test::ScratchDir;

std::set<std::string> Listing(const ScratchDir& dir) { return ScratchDir::Names(dir.Path()); }

// A writer killed before its new file replaced the target leaves it behind
// where the file had a name (on Windows, or a file system without unnamed
// files), under the target's name, ".new-" and six letters or digits; the
// next writer sweeps those away and nothing else.
TEST(NewFile, WhatAKilledWriterLeftIsSweptAway) {
    const ScratchDir dir;
    const std::string target = dir / "Tolvara.ini";
    ScratchDir::Write(target, "old");
    const std::set<std::string> others = {"Tolvara.ini", "Tolvara.ini.keep",
                                          "Tolvara.ini.new-Ab12C", "Other.ini.new-Ab12Cd"};
    for (const std::string& name : others) ScratchDir::Write(dir / name, "keep");
    ScratchDir::Write(dir / "Tolvara.ini.new-Ab12Cd", "left");

    NewFile::SweepLeftovers(target);
    EXPECT_EQ(Listing(dir), others);
}

TEST(NewFile, ReplacesTheTarget) {
    const ScratchDir dir;
    const std::string target = dir / "Tolvara.ini";
    ScratchDir::Write(target, "old");
    {
        // One that goes without replacing anything leaves nothing.
        NewFile abandoned;
        const std::error_code error = NewFile::Create(target, nullptr, abandoned);
        ASSERT_FALSE(error) << error.message();
        EXPECT_FALSE(abandoned.Write("lost"));
    }
    EXPECT_EQ(Listing(dir), std::set<std::string>{"Tolvara.ini"});

    NewFile replacement;
    const std::error_code error = NewFile::Create(target, nullptr, replacement);
    ASSERT_FALSE(error) << error.message();
    EXPECT_FALSE(replacement.Write("new"));
    EXPECT_FALSE(replacement.Finish(nullptr));
    EXPECT_FALSE(replacement.Replace(target));
    EXPECT_EQ(ScratchDir::Read(target), "new");
    EXPECT_EQ(Listing(dir), std::set<std::string>{"Tolvara.ini"});
}

}  // namespace
}  // namespace pindora
