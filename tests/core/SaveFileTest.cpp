// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "os/Files.h"

namespace pindora {
namespace {

using namespace std::chrono_literals;
using test::ScratchDir;

std::set<std::string> Listing(const ScratchDir& dir) { return ScratchDir::Names(dir.Path()); }

// A writer killed before its new file replaced the target leaves it behind
// where the file had a name (on Windows, or a file system without unnamed
// files), under the target's name, ".new-" and six letters or digits; the
// next save sweeps those away and nothing else.
TEST(SaveFile, WhatAKilledWriterLeftIsSweptAway) {
    const ScratchDir dir;
    const std::string target = dir / "Tolvara.ini";
    ScratchDir::Write(target, "old");
    const std::set<std::string> others = {"Tolvara.ini", "Tolvara.ini.keep",
                                          "Tolvara.ini.new-Ab12C", "Other.ini.new-Ab12Cd"};
    for (const std::string& name : others) ScratchDir::Write(dir / name, "keep");
    ScratchDir::Write(dir / "Tolvara.ini.new-Ab12Cd", "left");

    EXPECT_FALSE(os::SaveFile(target, 100ms, [](auto) { return std::string("new"); }));
    std::set<std::string> expected = others;
    expected.insert("Tolvara.ini.lock");
    EXPECT_EQ(Listing(dir), expected);
    EXPECT_EQ(ScratchDir::Read(target), "new");
}

// The change gets the text as it is, or nothing while there is no file; a
// save whose change fails leaves the file as it was and nothing beside it
// but the writers' lock.
TEST(SaveFile, TheChangeStartsFromTheTextAsItIs) {
    const ScratchDir dir;
    const std::string target = dir / "folder/Tolvara.ini";
    std::vector<std::optional<std::string>> seen;
    const auto append = [&seen](std::optional<std::string_view> text) {
        seen.emplace_back(text);
        return std::string(text.value_or("")) + "+";
    };
    EXPECT_FALSE(os::SaveFile(target, 100ms, append));
    EXPECT_FALSE(os::SaveFile(target, 100ms, append));
    EXPECT_EQ(seen, (std::vector<std::optional<std::string>>{std::nullopt, "+"}));
    EXPECT_EQ(ScratchDir::Read(target), "++");

    EXPECT_THROW(os::SaveFile(target, 100ms,
                              [](auto) -> std::string { throw std::runtime_error("refused"); }),
                 std::runtime_error);
    EXPECT_EQ(ScratchDir::Read(target), "++");
    EXPECT_EQ(ScratchDir::Names(dir / "folder"),
              (std::set<std::string>{"Tolvara.ini", "Tolvara.ini.lock"}));
}

}  // namespace
}  // namespace pindora
