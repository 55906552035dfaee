// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "IniHelpers.h"
#include "Paths/Ini.h"
#include "ScopedEnv.h"
#include "ScratchDir.h"
#include "base/Exception.h"
#include "os/Folders.h"
#ifndef _WIN32
#include "FileSizeLimit.h"
#endif

namespace pindora {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnv;
using test::ScratchDir;

// A window that records what is done to it, one line per call.
class FakePlacement : public WindowPlacement {
public:
    // The starting values go straight into the fields, past the setters, so the log begins empty
    // and holds only what the code under test does to the window.
    FakePlacement(int left, int top, int width, int height, WindowState state)
        : left_(left), top_(top), width_(width), height_(height), state_(state) {}

    int Left() const override { return left_; }
    int Top() const override { return top_; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    WindowState State() const override { return state_; }
    // The assignment sits inside the argument, so the stored value and the logged one can't
    // differ. SetLeft(10) leaves left_ at 10 and logs "Left 10".
    void SetLeft(int left) override { Record("Left", left_ = left); }
    void SetTop(int top) override { Record("Top", top_ = top); }
    void SetWidth(int width) override { Record("Width", width_ = width); }
    void SetHeight(int height) override { Record("Height", height_ = height); }
    // The state is logged as the number of its enum value, which is why the loading table expects
    // "State 2" for a maximized window. It is stored too, so State() answers with the new one.
    void SetState(WindowState state) override {
        state_ = state;
        log.push_back("State " + std::to_string(static_cast<int>(state)));
    }

    // Nothing clears the log, so a test that runs several cases builds a new window for each.
    // Comparing the whole vector checks the order and number of the calls as well as their values.
    std::vector<std::string> log;

private:
    // The parentheses build a std::string first. Without them the expression would begin by adding
    // two char pointers, which doesn't compile.
    void Record(const char* what, int value) {
        log.push_back(what + (" " + std::to_string(value)));
    }

    int left_, top_, width_, height_;
    WindowState state_;
};

// Each value differs from those of the windows saved over it, apart from Max in the maximized
// case, so a key left alone can be told from one written. Its 38 bytes also serve as the size
// limit of the failed save.
const std::string kOld = "[Pindora]\r\nMax=1\r\nL=1\r\nT=2\r\nW=3\r\nH=4\r\n";

// GoogleTest builds a new fixture for each TEST_F, so tests share no files. The cases of one table
// do share the folder, and call Reset to set the file up again.
class IniTest : public ::testing::Test {
protected:
    std::string Name() const { return dir_ / "Tolvara.ini"; }
    // The raw bytes, so line ends and key order count in every comparison. A file that isn't there
    // reads as "<missing>".
    std::string Bytes() const { return ScratchDir::Read(Name()); }
    // No value means no file, while an empty string would give an empty one. Removing a file that
    // doesn't exist is no error, so Reset also works as the first step.
    void Reset(const std::optional<std::string>& bytes) const {
        fs::remove(test::FsPath(Name()));
        if (bytes) ScratchDir::Write(Name(), *bytes);
    }

    ScratchDir dir_;
};

TEST_F(IniTest, SavingWritesTheKeysOfTheWindowStateInOrder) {
    struct Case {
        const char* label;
        WindowState state;
        bool size;
        std::optional<std::string> before;
        std::string after;
    };
    // What {Scope::Rural, true} is written as. Neither key is in kOld, so both are added at the
    // end of the section in every case.
    const std::string options = "FindFor=2\r\nCase=1\r\n";
    // Keys already in the file are changed where they stand, and new ones are appended. Over kOld,
    // a normal window saved without size changes Max, L and T to 0, 10 and -20 but leaves W=3 and
    // H=4. A maximized or minimized window leaves all four bounds as they were, so the last normal
    // ones survive.
    const Case cases[] = {
        {"normal, no file", WindowState::Normal, true, std::nullopt,
         "[Pindora]\r\nMax=0\r\nL=10\r\nT=-20\r\nW=300\r\nH=200\r\n" + options},
        {"normal over old values", WindowState::Normal, true, kOld,
         "[Pindora]\r\nMax=0\r\nL=10\r\nT=-20\r\nW=300\r\nH=200\r\n" + options},
        {"normal without size", WindowState::Normal, false, kOld,
         "[Pindora]\r\nMax=0\r\nL=10\r\nT=-20\r\nW=3\r\nH=4\r\n" + options},
        {"maximized writes only Max", WindowState::Maximized, true, kOld,
         "[Pindora]\r\nMax=1\r\nL=1\r\nT=2\r\nW=3\r\nH=4\r\n" + options},
        {"minimized writes only Max", WindowState::Minimized, true, kOld,
         "[Pindora]\r\nMax=0\r\nL=1\r\nT=2\r\nW=3\r\nH=4\r\n" + options},
        {"maximized, no file", WindowState::Maximized, true, std::nullopt,
         "[Pindora]\r\nMax=1\r\n" + options},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Reset(c.before);
        TIni ini(Name(), "Pindora");
        FakePlacement window(10, -20, 300, 200, c.state);
        TIniChanges changes;
        // SaveForm and SaveOptions only collect into changes. The file is written by Save, in the
        // order in which the keys were collected.
        ini.SaveForm(changes, "", window, c.size);
        ini.SaveOptions(changes, {Scope::Rural, true});
        ini.Save(changes);
        EXPECT_EQ(Bytes(), c.after);
        // Saving may only read the window. Any call of a setter would have left a line here.
        EXPECT_TRUE(window.log.empty());
    }
}

TEST_F(IniTest, SavingWithAPrefixUsesPrefixedKeys) {
    TIni ini(Name(), "About");
    FakePlacement window(1, 2, 3, 4, WindowState::Normal);
    TIniChanges changes;
    // The prefix stands before each key but not before the section, so Max becomes AbMax under
    // [About]. With the size left out, no AbW or AbH appears.
    ini.SaveForm(changes, "Ab", window, false);
    ini.Save(changes);
    EXPECT_EQ(Bytes(), "[About]\r\nAbMax=0\r\nAbL=1\r\nAbT=2\r\n");
}

// The window's keys and its options are one save: a failure keeps none of
// them, and the file is as it was. The disk takes the old file's length and
// no more, which a save of only the first key (the same length) would pass.
TEST_F(IniTest, AFailedSaveWritesNoneOfItsKeys) {
#ifdef _WIN32
    GTEST_SKIP() << "the file size limit of POSIX";
#else
    Reset(kOld);
    TIni ini(Name(), "Pindora");
    FakePlacement window(10, 20, 300, 200, WindowState::Normal);
    TIniChanges changes;
    ini.SaveForm(changes, "", window, true);
    ini.SaveOptions(changes, {Scope::Rural, true});
    {
        // The new text would need 63 bytes, 44 for the section with the window's keys and 19 for
        // the options, against the 38 allowed. The inner block confines the limit to the save, so
        // the check after it runs without one.
        const test::FileSizeLimit full(kOld.size(), false);
        EXPECT_THROW(ini.Save(changes), Exception);
    }
    EXPECT_EQ(Bytes(), kOld);
#endif
}

TEST_F(IniTest, RefusedSaveNamesTheFile) {
    // A plain file stands where the path needs a folder, so the save must fail whatever rights the
    // user running the tests has.
    ScratchDir::Write(dir_ / "afile", "");
    const std::string name = dir_ / "afile/Tolvara.ini";
    TIni ini(name, "Pindora");
    FakePlacement window(10, 20, 300, 200, WindowState::Normal);
    try {
        TIniChanges changes;
        ini.SaveForm(changes, "", window, true);
        ini.Save(changes);
        // Reached only when Save returns normally. Without it a save that reported nothing would
        // pass unnoticed.
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + name);
    }
}

TEST_F(IniTest, LoadingTakesWhatIsSavedAndKeepsTheRest) {
    using enum WindowState;
    struct Case {
        const char* label;
        std::optional<std::string> text;  // the section's entries; nothing: no file
        bool size;
        WindowState before, after;
        std::vector<std::string> log;
    };
    // A missing or unreadable number falls back to the window's current value, which is still set,
    // hence "Left 1" for L=abc. $FFFFFFFF is hexadecimal and wraps to -1 as a 32-bit int. Max can
    // only maximize: 1 sets the state, 0 leaves it alone, and a missing Max stands for the present
    // state, so a maximized window is maximized again.
    const Case cases[] = {
        {"everything saved",
         "L=10\nT=20\nW=300\nH=200\nMax=0\n",
         true,
         Normal,
         Normal,
         {"Left 10", "Top 20", "Width 300", "Height 200"}},
        {"without size W and H stay",
         "L=10\nT=20\nW=300\nH=200\n",
         false,
         Normal,
         Normal,
         {"Left 10", "Top 20"}},
        {"bad and missing values keep the current ones",
         "L=abc\nW=2x\n",
         true,
         Normal,
         Normal,
         {"Left 1", "Top 2", "Width 3", "Height 4"}},
        {"no file", std::nullopt, true, Normal, Normal, {"Left 1", "Top 2", "Width 3", "Height 4"}},
        {"values apply unchecked",
         "L=-5\nT=$FFFFFFFF\nW=0\nH=99999\n",
         true,
         Normal,
         Normal,
         {"Left -5", "Top -1", "Width 0", "Height 99999"}},
        {"Max=1 maximizes", "Max=1\n", false, Normal, Maximized, {"Left 1", "Top 2", "State 2"}},
        {"Max=abc leaves a normal window", "Max=abc\n", false, Normal, Normal, {"Left 1", "Top 2"}},
        {"Max=0 never unmaximizes", "Max=0\n", false, Maximized, Maximized, {"Left 1", "Top 2"}},
        {"missing Max keeps maximized",
         "",
         false,
         Maximized,
         Maximized,
         {"Left 1", "Top 2", "State 2"}},
        {"Max=0 leaves a minimized window",
         "Max=0\n",
         false,
         Minimized,
         Minimized,
         {"Left 1", "Top 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The header is added here, so an empty text is a file with an empty section and not a
        // missing file. These lines end in a bare \n, which the reader has to accept as well as
        // the \r\n it writes.
        Reset(c.text ? std::optional<std::string>("[Pindora]\n" + *c.text) : std::nullopt);
        FakePlacement window(1, 2, 3, 4, c.before);
        const TIni ini(Name(), "Pindora");
        ini.LoadForm("", window, c.size);
        // The bounds are set before the state, and even when unchanged. A setter called for a
        // value that should have been skipped, such as Width without size, shows up as an extra
        // line.
        EXPECT_EQ(window.log, c.log);
        EXPECT_EQ(window.State(), c.after);
    }
}

TEST_F(IniTest, LoadsOptions) {
    struct Case {
        const char* label;
        std::optional<std::string> findFor;  // nothing: no such key
        std::optional<std::string> caseKey;
        Scope scope;
        bool caseSensitive;
    };
    // FindFor takes a sign, 0x or $ before the number. Whatever is no number or lies outside 0 to
    // 2 means Scope::All. Case is on for any number but 0, so 5 and -1 count, while the words
    // "true" and "yes" are no numbers and leave it off.
    const Case cases[] = {
        {"nothing saved", std::nullopt, std::nullopt, Scope::All, false},
        {"0 and 1", "0", "1", Scope::All, true},
        {"1 is towns", "1", "0", Scope::Towns, false},
        {"2 is rural", "2", "", Scope::Rural, false},
        {"+1 is towns", "+1", "true", Scope::Towns, false},
        {"0x2 is rural", "0x2", "yes", Scope::Rural, false},
        {"$2 is rural", "$2", "5", Scope::Rural, true},
        {"3 is all", "3", "-1", Scope::All, true},
        {"-1 is all", "-1", std::nullopt, Scope::All, false},
        {"abc is all", "abc", std::nullopt, Scope::All, false},
        {"2x is all", "2x", std::nullopt, Scope::All, false},
        {"empty is all", "", std::nullopt, Scope::All, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string text = "[Pindora]\r\n";
        if (c.findFor) text += "FindFor=" + *c.findFor + "\r\n";
        if (c.caseKey) text += "Case=" + *c.caseKey + "\r\n";
        Reset(text);
        const SearchSettings options = TIni(Name(), "Pindora").LoadOptions();
        EXPECT_EQ(options.scope, c.scope);
        EXPECT_EQ(options.caseSensitive, c.caseSensitive);
    }
}

TEST_F(IniTest, SavedOptionsLoadAgain) {
    struct Case {
        Scope scope;
        bool caseSensitive;
        const char* text;
    };
    // The expected text is spelled out, so an error made alike in writing and reading can't cancel
    // itself out.
    const Case cases[] = {
        {Scope::All, false, "[Pindora]\r\nFindFor=0\r\nCase=0\r\n"},
        {Scope::Towns, true, "[Pindora]\r\nFindFor=1\r\nCase=1\r\n"},
        {Scope::Rural, false, "[Pindora]\r\nFindFor=2\r\nCase=0\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Reset(std::nullopt);
        TIni ini(Name(), "Pindora");
        TIniChanges changes;
        ini.SaveOptions(changes, {c.scope, c.caseSensitive});
        ini.Save(changes);
        EXPECT_EQ(Bytes(), c.text);
        const SearchSettings loaded = ini.LoadOptions();
        EXPECT_EQ(loaded.scope, c.scope);
        EXPECT_EQ(loaded.caseSensitive, c.caseSensitive);
    }
}

// Where other programs kept the settings before: read until the file of our
// own exists, the first save starting from it, and never written.
TEST_F(IniTest, ASettingsFileToStartFromIsReadUntilTheOwnOneExists) {
    const std::string shared = dir_ / "shared.ini";
    // The [Other] section and the L key are not touched by saving options, so they show whether
    // the first save carries over the whole file.
    const std::string sharedText = "[Other]\r\nx=1\r\n[Pindora]\r\nFindFor=2\r\nCase=1\r\nL=5\r\n";
    struct Case {
        const char* label;
        std::optional<std::string> sharedBytes;  // nothing: no such file
        SearchSettings before;                   // read while there is no own file
        std::string afterSave;                   // the own file after the first save
    };
    const Case cases[] = {
        {"a file to start from",
         sharedText,
         {Scope::Rural, true},
         "[Other]\r\nx=1\r\n[Pindora]\r\nFindFor=1\r\nCase=0\r\nL=5\r\n"},
        {"none there", std::nullopt, {Scope::All, false}, "[Pindora]\r\nFindFor=1\r\nCase=0\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Reset(std::nullopt);
        fs::remove(test::FsPath(shared));
        if (c.sharedBytes) ScratchDir::Write(shared, *c.sharedBytes);
        TIni ini(Name(), "Pindora", test::StartingFrom(shared));
        const SearchSettings before = ini.LoadOptions();
        EXPECT_EQ(before.scope, c.before.scope);
        EXPECT_EQ(before.caseSensitive, c.before.caseSensitive);

        TIniChanges changes;
        ini.SaveOptions(changes, {Scope::Towns, false});
        ini.Save(changes);
        // In the first case FindFor goes from 2 to 1 and Case from 1 to 0 in place, while [Other]
        // and L=5 come along unchanged from the shared file.
        EXPECT_EQ(Bytes(), c.afterSave);
        // Checks both that an existing shared file keeps its bytes and that a missing one isn't
        // created.
        EXPECT_EQ(ScratchDir::Read(shared), c.sharedBytes.value_or("<missing>"));
        // From now on the own file counts, whatever the other holds.
        if (c.sharedBytes) ScratchDir::Write(shared, "[Pindora]\r\nFindFor=2\r\n");
        EXPECT_EQ(ini.LoadOptions().scope, Scope::Towns);
    }
}

TEST_F(IniTest, OpenIniUsesTheFileInTheConfigurationFolder) {
#ifdef _WIN32
    GTEST_SKIP() << "the configuration folder is XDG_CONFIG_HOME on POSIX systems only";
#else
    // Has to come before OpenIni, which takes the folder from the environment. It also keeps the
    // test away from the settings of the user who runs it.
    const ScopedEnv config("XDG_CONFIG_HOME", dir_.Path());
    TIni ini = OpenIni("Pindora");
    EXPECT_EQ(ini.Path(), dir_ / "Tolvara.ini");
    EXPECT_EQ(ini.Section(), "Pindora");
    EXPECT_EQ(os::SharedSettingsFolder(), "");  // Linux keeps no settings file for all

    const SearchSettings first = ini.LoadOptions();
    EXPECT_EQ(first.scope, Scope::All);
    EXPECT_FALSE(first.caseSensitive);
    EXPECT_TRUE(fs::is_empty(dir_.Path()));  // neither opening nor reading creates a file

    TIniChanges changes;
    ini.SaveOptions(changes, {Scope::Towns, true});
    ini.Save(changes);
    EXPECT_EQ(Bytes(), "[Pindora]\r\nFindFor=1\r\nCase=1\r\n");
    const SearchSettings again = ini.LoadOptions();
    EXPECT_EQ(again.scope, Scope::Towns);
    EXPECT_TRUE(again.caseSensitive);
#endif
}

}  // namespace
}  // namespace pindora
