// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include "ChildProcess.h"
#endif
#include "LineReader.h"
#include "ScratchDir.h"
#include "Sources.h"
#include "base/Exception.h"
#include "os/Files.h"
#include "search/CatalogueFile.h"

namespace pindora {
namespace {

// The lines of ReadLines, cut up one by one.
std::vector<std::string> ReadAll(CatalogueReader reader) {
    test::LineReader lines(reader);
    std::vector<std::string> all;
    while (!lines.Eof()) all.emplace_back(lines.ReadLine());
    return all;
}

struct LineCase {
    const char* label;
    std::string bytes;
    std::vector<std::string> lines;
};

const std::string kLong600(600, 'x');

const LineCase kLineCases[] = {
    {"CR LF and a final byte 26", "Tartu\r\nP\xe4rnu\r\n\x1a", {"Tartu", "P\xe4rnu"}},
    {"CR LF without 26", "a\r\nb\r\n", {"a", "b"}},
    {"last line without line end", "a\r\nb", {"a", "b"}},
    {"CR alone ends lines", "a\rb\rc", {"a", "b", "c"}},
    {"LF alone is an ordinary byte", "a\nb\nc\n", {"a\nb\nc\n"}},
    {"LF CR is a byte then a line end", "a\n\rb", {"a\n", "b"}},
    {"only the first LF after CR is skipped", "a\r\n\nb", {"a", "\nb"}},
    {"CR CR LF gives an empty line", "a\r\r\nb", {"a", "", "b"}},
    {"two line ends give an empty line", "a\r\n\r\nb\r\n", {"a", "", "b"}},
    {"byte 26 mid-line ends the data",
     "a\r\nbc\x1a"
     "de\r\nf\r\n",
     {"a", "bc"}},
    {"byte 26 right after CR", "a\r\x1a\nb", {"a"}},
    {"empty file", "", {}},
    {"byte 26 first",
     "\x1a"
     "abc",
     {}},
    {"one line end alone", "\r\n", {""}},
    {"byte 0 is ordinary", std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
    {"a line of 600 bytes", kLong600 + "\r\nz", {kLong600, "z"}},
};

TEST(CatalogueReader, FollowsTheLineRuleAtEveryBlockSize) {
    for (const std::size_t blockSize : {std::size_t{1}, std::size_t{2}, std::size_t{3},
                                        std::size_t{128}, CatalogueReader::kBlockSize}) {
        for (const LineCase& c : kLineCases) {
            SCOPED_TRACE(std::string(c.label) + ", block size " + std::to_string(blockSize));
            EXPECT_EQ(ReadAll(test::ReaderOf(c.bytes, blockSize)), c.lines);
        }
    }
}

// A line that ends with the last byte read is handed out without reading on
// for its line feed: a file that fails right there fails only when the next
// line is asked for.
TEST(CatalogueReader, ReadsNoFurtherThanTheLineAskedFor) {
    CatalogueReader reader(std::make_unique<test::MemorySource>("a\r\nb\r\n", 2, 30), 2);
    std::string_view run;
    ASSERT_TRUE(reader.ReadLines(run));
    EXPECT_EQ(run, "a\r");
    EXPECT_THROW(reader.ReadLines(run), EInOutError);
}

TEST(CatalogueReader, ReadFailurePropagates) {
    CatalogueReader reader(std::make_unique<test::MemorySource>("a\r\nb\r\nc\r\n", 4, 30), 2);
    std::string_view run;
    ASSERT_TRUE(reader.ReadLines(run));
    EXPECT_EQ(run, "a\r");
    EXPECT_THROW(
        {
            while (reader.ReadLines(run)) {
            }
        },
        EInOutError);
}

class CatalogueFileTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = dir_ / name;
        test::ScratchDir::Write(path, bytes);
        return path;
    }

    static int CodeOfOpening(const std::string& path) {
        try {
            CatalogueReader reader = OpenCatalogue(path);
            std::string_view run;
            while (reader.ReadLines(run)) {
            }
        } catch (const EInOutError& e) {
            return e.ErrorCode();
        }
        return 0;
    }

    test::ScratchDir dir_;
};

TEST_F(CatalogueFileTest, ReadsAFileInBlocks) {
    const std::string path = Write("Linnad.dat", "Tartu\r\nNarva\r\n\x1a");
    EXPECT_EQ(ReadAll(OpenCatalogue(path, 3)), (std::vector<std::string>{"Tartu", "Narva"}));
}

TEST_F(CatalogueFileTest, OpenFailuresCarryTheirCodes) {
    Write("Linnad.dat", "x\r\n");
    std::filesystem::create_directory(test::FsPath(dir_ / "Maa.dat"));
    EXPECT_EQ(CodeOfOpening(dir_ / "missing.dat"), 2);
    EXPECT_EQ(CodeOfOpening(dir_ / "Linnad.dat/x"), 3);  // a file where a folder should be
    EXPECT_EQ(CodeOfOpening(dir_ / "Maa.dat"), 5);       // a folder
    EXPECT_EQ(CodeOfOpening(dir_ / "Linnad.dat"), 0);
}

TEST_F(CatalogueFileTest, OnlyARegularFileIsReadAndNothingElseBlocks) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX pipes, devices and /proc (Windows: its devices in the Windows tests)";
#else
    // A pipe with a writer that never writes: reading it would wait for ever.
    const std::string fifo = dir_ / "Linnad.dat";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const int idleWriter = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(idleWriter, 0);
    std::filesystem::create_directory(test::FsPath(dir_ / "Maa.dat"));
    struct Case {
        const char* label;
        std::string path;
        std::string answer;  // the error code, or whether there is data
    };
    const Case cases[] = {
        {"a pipe with an idle writer", fifo, "code 1920 Not a regular file"},
        {"an endless device", "/dev/zero", "code 1920 Not a regular file"},
        {"an empty device", "/dev/null", "code 1920 Not a regular file"},
        {"a folder, as the system words it", dir_ / "Maa.dat", "code 5 File access denied"},
        // A file of the system's that says it is empty and then hands out
        // more than any memory holds: it reads as the empty file it claims to be.
        {"a regular file that claims to be empty", "/proc/self/pagemap", "ended at once"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Opening and asking for the first lines reads at most one block, if
        // anything.
        const auto answer = test::AnswerWithin(std::chrono::seconds(5), [&]() -> std::string {
            try {
                CatalogueReader reader = OpenCatalogue(c.path);
                std::string_view run;
                return reader.ReadLines(run) ? "data to read" : "ended at once";
            } catch (const EInOutError& e) {
                return "code " + std::to_string(e.ErrorCode()) + " " + e.what();
            }
        });
        EXPECT_EQ(answer.value_or("<hung>"), c.answer);
    }
    ::close(idleWriter);
#endif
}

TEST_F(CatalogueFileTest, FileHeldForWritingFailsWithCode32) {
    const std::string path = Write("Linnad.dat", "x\r\n");
    // Another program holding the file for writing, with its lock; the lock
    // belongs to the open file (flock's open file description, Windows's
    // handle), so a second open in this process conflicts too.
    {
        os::File writer;
        os::FileInfo info;
        ASSERT_FALSE(
            os::OpenRegular(path, os::Access::ReadWrite, os::IfMissing::Fail, writer, info));
        ASSERT_FALSE(os::LockExclusive(writer, os::Clock::now()));
        EXPECT_EQ(CodeOfOpening(path), 32);
    }
    EXPECT_EQ(CodeOfOpening(path), 0);

    // Readers share the file.
    CatalogueReader first = OpenCatalogue(path);
    EXPECT_EQ(CodeOfOpening(path), 0);
}

TEST_F(CatalogueFileTest, PresenceMeansAnEntryThatIsNotAFolder) {
    Write("Linnad.dat", "");
    std::filesystem::create_directory(test::FsPath(dir_ / "Maa.dat"));
    const std::string readOnly = Write("ro.dat", "x");
    namespace fs = std::filesystem;
    fs::permissions(test::FsPath(readOnly),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_TRUE(CatalogueFilePresent(dir_ / "Linnad.dat"));
    EXPECT_TRUE(CatalogueFilePresent(readOnly));
    EXPECT_FALSE(CatalogueFilePresent(dir_ / "Maa.dat"));
    EXPECT_FALSE(CatalogueFilePresent(dir_ / "none.dat"));
}

TEST(CatalogueFile, MissingFileText) {
    EXPECT_EQ(MissingFileText("Linnad.dat"),
              "Ei leidnud faili \"Linnad.dat\", mis peab asuma programmiga samas kataloogis.");
}

TEST(EInOutError, TextsByCode) {
    const std::pair<int, const char*> rows[] = {
        {2, "File not found"},
        {3, "Invalid filename"},
        {4, "Too many open files"},
        {5, "File access denied"},
        {100, "Read beyond end of file"},
        {101, "Disk full"},
        {106, "Invalid numeric input"},
        {1920, "Not a regular file"},
        {32, "I/O error 32"},
        {1005, "I/O error 1005"},
    };
    for (const auto& [code, text] : rows) EXPECT_EQ(EInOutError(code).what(), std::string(text));
}

TEST(ErrorBoxText, AddsAFullStopAfterLettersOnly) {
    EXPECT_EQ(ErrorBoxText("File not found"), "File not found.");
    EXPECT_EQ(ErrorBoxText("I/O error 32"), "I/O error 32.");
    EXPECT_EQ(ErrorBoxText("Done."), "Done.");
    EXPECT_EQ(ErrorBoxText("Why?"), "Why?.");
    EXPECT_EQ(ErrorBoxText("a-"), "a-");
    EXPECT_EQ(ErrorBoxText(""), "");
}

}  // namespace
}  // namespace pindora
