// SPDX-License-Identifier: MIT
// What only Windows does to the program's files: files other programs hold
// open, binding locks, replacing a file that is open, the settings folders.
#include <windows.h>
// After windows.h:
#include <gtest/gtest.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "IniHelpers.h"
#include "LineReader.h"
#include "Paths/Ini.h"
#include "Paths/IniFile.h"
#include "ScratchDir.h"
#include "base/Exception.h"
#include "os/Files.h"
#include "os/Folders.h"
#include "os/Program.h"
#include "os/WideText.h"
#include "search/CatalogueFile.h"

namespace pindora {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;
using namespace std::chrono_literals;

// The environment variable that makes this program the writer that is killed
// (WindowsFiles.DISABLED_WriterToBeKilled).
constexpr const char* kKilledTarget = "PINDORA_TEST_KILLED_TARGET";

// An open of the file as another program may hold it.
class Held {
public:
    Held(const std::string& path, DWORD access, DWORD share)
        : handle_(::CreateFileW(os::Wide(path).c_str(), access, share, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~Held() {
        if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    bool Open() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

// What opening and reading a catalogue file answers: its lines' count, or the
// code and text of its failure.
std::string Opening(const std::string& path) {
    try {
        CatalogueReader reader = OpenCatalogue(path);
        test::LineReader lines(reader);
        int count = 0;
        for (; !lines.Eof(); ++count) lines.ReadLine();
        return "read " + std::to_string(count) + " lines";
    } catch (const EInOutError& e) {
        return "code " + std::to_string(e.ErrorCode()) + " " + e.what();
    }
}

// A key of a name and a number. (Built in two steps: GCC 12 warns wrongly
// about "K" + std::to_string(i).)
std::string Key(const char* name, int number) {
    std::string key = name;
    key += std::to_string(number);
    return key;
}

std::string Outcome(const std::function<void()>& write) {
    try {
        write();
        return "written";
    } catch (const Exception& e) {
        return e.what();
    }
}

TEST(WindowsFiles, CatalogueFailuresCarryWindowsCodes) {
    const ScratchDir dir;
    const std::string file = dir / "Linnad.dat";
    ScratchDir::Write(file, "Tartu\r\nNarva\r\n\x1a");
    fs::create_directory(test::FsPath(dir / "Maa.dat"));
    struct Case {
        const char* label;
        std::string path;
        DWORD heldAccess;  // 0: not held
        DWORD heldShare;
        std::string answer;
    };
    const Case cases[] = {
        {"nobody else has it", file, 0, 0, "read 2 lines"},
        {"held open without sharing", file, GENERIC_READ, 0, "code 32 I/O error 32"},
        {"held for writing without sharing", file, GENERIC_WRITE, 0, "code 32 I/O error 32"},
        {"held for writing, shared for reading", file, GENERIC_WRITE, FILE_SHARE_READ,
         "read 2 lines"},
        {"held by a reader that lets others read", file, GENERIC_READ, FILE_SHARE_READ,
         "read 2 lines"},
        {"missing file", dir / "none.dat", 0, 0, "code 2 File not found"},
        {"missing folder", dir / "none/Linnad.dat", 0, 0, "code 3 Invalid filename"},
        {"a folder", dir / "Maa.dat", 0, 0, "code 5 File access denied"},
        {"a device", dir / "NUL", 0, 0, "code 1920 Not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::optional<Held> held;
        if (c.heldAccess != 0) {
            held.emplace(c.path, c.heldAccess, c.heldShare);
            ASSERT_TRUE(held->Open());
        }
        EXPECT_EQ(Opening(c.path), c.answer);
    }
}

// A save replaces the file while others read it (they share its deletion, as
// every open of ours does); one that holds it without sharing makes the save
// fail and leaves it as it was.
TEST(WindowsFiles, ASaveReplacesAFileOthersReadAndFailsOnOneHeldWhole) {
    const ScratchDir dir;
    const std::string name = dir / "Tolvara.ini";
    ScratchDir::Write(name, "[S]\r\nK=1\r\n");
    TIniFile ini(name, test::WaitingAtMost(100ms));
    {
        os::File reader;
        os::FileInfo info;
        ASSERT_FALSE(os::OpenRegular(name, os::Access::Read, os::IfMissing::Fail, reader, info));
        EXPECT_EQ(Outcome([&] { test::SaveInteger(ini, "S", "K", 2); }), "written");
        std::string text;
        EXPECT_FALSE(os::ReadUpTo(reader, 1000, text));
        EXPECT_EQ(text, "[S]\r\nK=1\r\n");  // the reader still reads the old text whole
    }
    EXPECT_EQ(ScratchDir::Read(name), "[S]\r\nK=2\r\n");
    {
        const Held held(name, GENERIC_READ, 0);
        ASSERT_TRUE(held.Open());
        EXPECT_EQ(Outcome([&] { test::SaveInteger(ini, "S", "K", 3); }),
                  "Unable to write to " + name);
    }
    EXPECT_EQ(ScratchDir::Read(name), "[S]\r\nK=2\r\n");
    EXPECT_EQ(ScratchDir::Names(dir.Path()),
              (std::set<std::string>{"Tolvara.ini", "Tolvara.ini.lock"}));
}

// Run only as the child of AKilledSaveLeavesTheOldFileWhole: a save of a
// text long enough to take a while to write.
TEST(WindowsFiles, DISABLED_WriterToBeKilled) {
    wchar_t target[MAX_PATH];
    const DWORD length =
        ::GetEnvironmentVariableW(os::Wide(kKilledTarget).c_str(), target, MAX_PATH);
    ASSERT_TRUE(length > 0 && length < MAX_PATH);
    TIniFile ini(os::Narrow(target));
    test::SaveString(ini, "S", "Long", std::string(64 << 20, '-'));
}

// Whether a new file of a save of `name` is in its folder.
bool NewFileBeside(const std::string& name) {
    const fs::path path(os::Wide(name));
    std::error_code error;
    for (fs::directory_iterator it(path.parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().filename().wstring().starts_with(path.filename().wstring() + L".new-"))
            return true;
    }
    return false;
}

TEST(WindowsFiles, AKilledSaveLeavesTheOldFileWhole) {
    const ScratchDir dir;
    const std::string name = dir / "Tolvara.ini";
    const std::string old = "[S]\r\nK=1\r\n";
    ScratchDir::Write(name, old);

    // This program again, as the writer, killed as soon as its new file shows.
    wchar_t self[MAX_PATH];
    ASSERT_GT(::GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    std::wstring command = L"\"" + std::wstring(self) +
                           L"\" --gtest_also_run_disabled_tests"
                           L" --gtest_filter=WindowsFiles.DISABLED_WriterToBeKilled";
    ASSERT_TRUE(::SetEnvironmentVariableW(os::Wide(kKilledTarget).c_str(), os::Wide(name).c_str()));
    STARTUPINFOW start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION child{};
    ASSERT_TRUE(::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                                 nullptr, nullptr, &start, &child));
    ::SetEnvironmentVariableW(os::Wide(kKilledTarget).c_str(), nullptr);
    const auto until = std::chrono::steady_clock::now() + 60s;
    bool shown = false;
    while (!(shown = NewFileBeside(name)) && std::chrono::steady_clock::now() < until &&
           ::WaitForSingleObject(child.hProcess, 1) == WAIT_TIMEOUT) {
    }
    ::TerminateProcess(child.hProcess, 9);
    ::WaitForSingleObject(child.hProcess, INFINITE);
    ::CloseHandle(child.hProcess);
    ::CloseHandle(child.hThread);
    ASSERT_TRUE(shown) << "the writer never made its new file";

    EXPECT_EQ(ScratchDir::Read(name), old);
    // Its new file stays behind, named, until the next save sweeps it away.
    EXPECT_EQ(ScratchDir::Names(dir.Path()).size(), 3u);
    TIniFile again(name);
    test::SaveInteger(again, "S", "K", 3);
    EXPECT_EQ(ScratchDir::Names(dir.Path()),
              (std::set<std::string>{"Tolvara.ini", "Tolvara.ini.lock"}));
    EXPECT_EQ(TIniFile(name).ReadInteger("S", "K", 0), 3);
}

TEST(WindowsFiles, AWriterThatCannotGetTheLockGivesUpSoon) {
    const ScratchDir dir;
    const std::string name = dir / "Tolvara.ini";
    ScratchDir::Write(name, "[S]\r\nK=1\r\n");
    TIniFile ini(name, test::WaitingAtMost(100ms));
    {
        // Windows's locks belong to the open file: another open of this
        // program's is as good as another program.
        os::File holder;
        os::FileInfo info;
        ASSERT_FALSE(
            os::OpenRegular(name + ".lock", os::Access::Read, os::IfMissing::Create, holder, info));
        ASSERT_FALSE(os::LockExclusive(holder, os::Clock::now()));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Outcome([&] { test::SaveInteger(ini, "S", "K", 2); }),
                  "Unable to write to " + name);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
        EXPECT_EQ(ScratchDir::Read(name), "[S]\r\nK=1\r\n");
        // The lock is a byte beyond the data: readers are not kept out.
        EXPECT_EQ(ini.ReadInteger("S", "K", 0), 1);
    }
    EXPECT_EQ(Outcome([&] { test::SaveInteger(ini, "S", "K", 2); }), "written");
}

// A writer that writes without a pause lets go of the lock only for a moment
// between two saves; another one waiting must still get its turn.
TEST(WindowsFiles, AWriterThatNeverPausesCannotKeepOthersOut) {
    const ScratchDir dir;
    const std::string name = dir / "Tolvara.ini";
    std::atomic<bool> stop{false};
    std::atomic<int> busySaves{0};
    std::thread busy([&] {
        TIniFile ini(name);
        for (int i = 0; !stop; ++i) {
            if (Outcome([&] { test::SaveInteger(ini, "Busy", Key("K", i % 20), i); }) == "written")
                ++busySaves;
        }
    });
    while (busySaves == 0) std::this_thread::sleep_for(1ms);
    TIniFile ini(name, test::WaitingAtMost(500ms));
    int refused = 0;
    for (int i = 0; i < 20; ++i) {
        if (Outcome([&] { test::SaveInteger(ini, "Other", Key("K", i), i); }) != "written")
            ++refused;
    }
    stop = true;
    busy.join();
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(ini.ReadInteger("Other", "K19", -1), 19);
}

TEST(WindowsFiles, ThreeWritersAtOnceLoseNothing) {
    constexpr int kKeys = 100;
    const ScratchDir dir;
    const std::string name = dir / "Tolvara.ini";
    std::vector<std::thread> writers;
    std::atomic<int> failures{0};
    for (const char* prefix : {"A", "B", "C"}) {
        writers.emplace_back([&, prefix] {
            TIniFile ini(name);
            for (int i = 0; i < kKeys; ++i) {
                if (Outcome([&] { test::SaveInteger(ini, "S", Key(prefix, i), i * 7); }) !=
                    "written")
                    ++failures;
            }
        });
    }
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(failures, 0);
    const TIniFile ini(name);
    int missing = 0;
    for (const char* prefix : {"A", "B", "C"}) {
        for (int i = 0; i < kKeys; ++i) {
            if (ini.ReadInteger("S", Key(prefix, i), -1) != i * 7) ++missing;
        }
    }
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(ScratchDir::Names(dir.Path()),
              (std::set<std::string>{"Tolvara.ini", "Tolvara.ini.lock"}));
}

// The settings file in the roaming application data folder, and the one of
// the Windows folder to start from, each as Windows names them.
TEST(WindowsFiles, SettingsFoldersAreWindowsOwn) {
    const wchar_t* appData = ::_wgetenv(L"APPDATA");
    ASSERT_NE(appData, nullptr);
    EXPECT_EQ(fs::path(os::Wide(os::ConfigFolder())), fs::path(appData));
    EXPECT_EQ(TIniFile("Tolvara.ini").Path(), os::ConfigFolder() + "\\Tolvara.ini");

    wchar_t windows[MAX_PATH];
    ASSERT_GT(::GetSystemWindowsDirectoryW(windows, MAX_PATH), 0u);
    EXPECT_EQ(fs::path(os::Wide(os::SharedSettingsFolder())), fs::path(windows));
}

// Tolvara.ini in the user's own roaming folder, saved and read again: with
// letters beyond ASCII in the user's name (the tests run as "Jüri Õun"), the
// name goes to Windows as it is, not through the ANSI code page.
TEST(WindowsFiles, SettingsAreSavedAndReadInTheUsersOwnFolder) {
    PWSTR roaming = nullptr;
    ASSERT_EQ(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &roaming),
              S_OK);
    const fs::path file = fs::path(roaming) / L"Tolvara.ini";
    ::CoTaskMemFree(roaming);
    // The file as it was, put back afterwards.
    const bool existed = fs::exists(file);
    const std::string before = existed ? ScratchDir::Read(os::Narrow(file.wstring())) : "";

    TIni ini = OpenIni("Pindora test");
    EXPECT_EQ(fs::path(os::Wide(ini.Path())), file);
    TIniChanges changes;
    ini.SaveOptions(changes, {Scope::Rural, true});
    ini.Save(changes);
    EXPECT_TRUE(fs::exists(file));
    const SearchSettings read = OpenIni("Pindora test").LoadOptions();
    EXPECT_EQ(read.scope, Scope::Rural);
    EXPECT_TRUE(read.caseSensitive);

    if (existed) {
        ScratchDir::Write(os::Narrow(file.wstring()), before);
    } else {
        fs::remove(file);
    }
    fs::remove(fs::path(file) += L".lock");
}

// A save makes the folders of its full name and nothing else: a fault once
// took the drive's "C" for a folder to make, in the current folder.
TEST(WindowsFiles, ASaveMakesTheFoldersOfItsNameOnly) {
    const ScratchDir here;
    const ScratchDir there;
    wchar_t before[MAX_PATH];
    ASSERT_GT(::GetCurrentDirectoryW(MAX_PATH, before), 0u);
    ASSERT_TRUE(::SetCurrentDirectoryW(os::Wide(here.Path()).c_str()));
    const std::string name = os::FullName(there / "Uus kaust/Tõnu/Tolvara.ini");
    ASSERT_EQ(name.substr(1, 2), ":\\") << name;
    TIniFile ini(name);
    const std::string outcome = Outcome([&] { test::SaveInteger(ini, "S", "K", 1); });
    ::SetCurrentDirectoryW(before);
    EXPECT_EQ(outcome, "written");
    EXPECT_EQ(ScratchDir::Names(here.Path()), std::set<std::string>{});
    EXPECT_EQ(ScratchDir::Read(name), "[S]\r\nK=1\r\n");
}

TEST(WindowsFiles, FolderOfAFileName) {
    const std::pair<const char*, const char*> rows[] = {
        {"C:\\Program Files\\Pindora\\pindora.exe", "C:\\Program Files\\Pindora\\"},
        {"C:pindora.exe", "C:\\"},
        {"C:/Pindora/pindora.exe", "C:/Pindora/"},
        {"\\\\server\\share\\pindora.exe", "\\\\server\\share\\"},
        {"pindora.exe", ".\\"},
    };
    for (const auto& [name, folder] : rows) EXPECT_EQ(os::FolderOf(name), folder) << name;
    const std::string dir = os::ProgramFolder();
    EXPECT_TRUE(dir.ends_with('\\')) << dir;
    EXPECT_TRUE(fs::exists(os::Wide(dir + "core_tests.exe"))) << dir;
}

}  // namespace
}  // namespace pindora
