// SPDX-License-Identifier: MIT
// pindora-search: one search of the catalogue from the command line, printing
// what the result list would hold. Built on the same search as the desktop
// program, without any window toolkit.

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Converts/Cp1257.h"
#include "base/DataSource.h"
#include "base/Exception.h"
#include "base/Scope.h"
#include "main/CommandLine.h"
#include "main/GeoJson.h"
#include "map/MapFile.h"
#include "os/Files.h"
#include "os/Program.h"
#include "search/Ports.h"
#include "search/SearchRun.h"

namespace {

using namespace pindora;

constexpr const char* kUsage =
    "usage: pindora-search [--dir DIR] [--scope all|towns|rural] [--case] [--exact] [--all] "
    "[--raw] [--geojson] [--] TEXT...\n";
constexpr const char* kHelpBefore =
    "Lists the catalogue lines that contain every blank-separated word of TEXT;\n"
    "several TEXT arguments are joined with one blank. When no line contains them,\n"
    "it searches once more with the marks of letters ignored in TEXT and in the\n"
    "lines (parnu and p\xc3\xa4rn\xc3\xbc find P\xc3\xa4rnu) and the status says so.\n"
    "The status goes to stderr. ";
constexpr const char* kHelpAfter =
    "  --dir DIR      folder of Linnad.dat and Maa.dat (default: the program's folder)\n"
    "  --scope SCOPE  all (default), towns or rural\n"
    "  --case         letter case counts\n"
    "  --exact        no second search: marks count, as typed\n"
    "  --all          every matching line, not only the first 40\n"
    "  --raw          TEXT and the output are Windows-1257 bytes, not UTF-8\n"
    "  --geojson      the lines as GeoJSON, in UTF-8: one Feature each, at the place's\n"
    "                 point from Kaart.dat beside the catalogue (null without one),\n"
    "                 with its EHAK code, type, municipality and county\n"
    "  --help         this text\n"
    "  --version      the program's version\n"
    "Exit code: 0 after a search, 1 when a catalogue file cannot be read or the lines cannot\n"
    "be written, 2 for bad arguments.\n";

struct Arguments {
    std::string dir;
    Scope scope = Scope::All;
    bool caseSensitive = false;
    bool exact = false;
    bool raw = false;
    bool all = false;
    bool geojson = false;
    bool help = false;
    bool version = false;
    std::string text;
};

// Fills `args` from the command line; returns what is wrong with it, or
// nothing. --help and --version end the reading.
std::string Parse(const std::vector<std::string>& argv, Arguments& args) {
    bool haveText = false;
    bool options = true;
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::string_view arg = argv[i];
        const bool more = i + 1 < argv.size();
        if (options && arg == "--") {
            options = false;
        } else if (options && arg == "--help") {
            args.help = true;
            return {};
        } else if (options && arg == "--version") {
            args.version = true;
            return {};
        } else if (options && arg == "--dir") {
            if (!more || argv[i + 1].empty()) return "option '--dir' needs a folder";
            args.dir = argv[++i];
        } else if (options && arg == "--scope") {
            if (!more) return "option '--scope' needs all, towns or rural";
            const std::string_view scope = argv[++i];
            if (scope == "all")
                args.scope = Scope::All;
            else if (scope == "towns")
                args.scope = Scope::Towns;
            else if (scope == "rural")
                args.scope = Scope::Rural;
            else
                return "unknown scope '" + std::string(scope) + "' (all, towns or rural)";
        } else if (options && arg == "--case") {
            args.caseSensitive = true;
        } else if (options && arg == "--exact") {
            args.exact = true;
        } else if (options && arg == "--raw") {
            args.raw = true;
        } else if (options && arg == "--all") {
            args.all = true;
        } else if (options && arg == "--geojson") {
            args.geojson = true;
        } else if (options && arg.size() > 1 && arg.starts_with("-")) {
            return "unknown option '" + std::string(arg) + "'";
        } else {
            // The words of one text, as a shell splits `kohtla järve`.
            if (haveText) args.text += ' ';
            args.text += arg;
            haveText = true;
        }
    }
    if (!haveText) return "no search text";
    return {};
}

class Options : public SearchOptions {
public:
    explicit Options(const Arguments& args)
        : args_(args), text_(CommandLine::SearchText(args.text, args.raw)) {}
    Cp1257::Encoded SearchText() const override { return text_; }
    bool CaseDown() const override { return args_.caseSensitive; }
    bool AllDown() const override { return args_.scope == Scope::All; }
    bool LinnDown() const override { return args_.scope == Scope::Towns; }
    bool MaaDown() const override { return args_.scope == Scope::Rural; }

private:
    const Arguments& args_;
    Cp1257::Encoded text_;
};

// Prints each line as it is found, so the lines before a failure are kept.
// In UTF-8 a line is shown as in the window (its control characters as
// visible symbols, and the code page's undefined bytes as U+FFFD), so that
// each line stays one line and no byte of it steers the terminal; it is
// converted piece by piece, so that a very long line is not held a second
// time. --raw prints the bytes as they are.
class PrintedList : public ResultList {
public:
    explicit PrintedList(bool raw) : raw_(raw) {}
    void Clear() override { count_ = 0; }
    int Count() const override { return count_; }
    // Whether every line was written.
    bool Complete() const { return !failed_ && CommandLine::OutComplete(); }

    void Append(std::string_view line) override {
        if (raw_) {
            Written(CommandLine::OutBytes(line));
            Written(CommandLine::OutBytes("\n"));
        } else {
            for (std::size_t at = 0; at < line.size(); at += kPiece) {
                piece_.clear();
                Cp1257::AppendTerminalUtf8(piece_, line.substr(at, kPiece));
                Written(CommandLine::Out(piece_));
            }
            Written(CommandLine::Out("\n"));
        }
        // Counts only as far as a cap can ask: with no cap, a count beyond
        // what an int holds must not wrap.
        if (count_ < SearchRun::NoCap - 1) ++count_;
    }

private:
    static constexpr std::size_t kPiece = 64 * 1024;

    void Written(bool written) { failed_ = failed_ || !written; }

    bool raw_;
    bool failed_ = false;
    int count_ = 0;
    std::string piece_;
};

// Writes each line as a GeoJSON Feature as it is found, and closes the
// collection at the end (also after a failure, so that the lines found before
// it are valid JSON). Of the map only the index and the places of the lines
// found are read; a line it does not know, or every line without one, has no
// geometry.
class GeoJsonList : public ResultList {
public:
    GeoJsonList(std::optional<map::MapFile> map, std::string path)
        : map_(std::move(map)), path_(std::move(path)) {
        features_.reserve(kPiece + kPiece / 4);
        Written(CommandLine::Out(GeoJson::kStart));
    }
    void Clear() override { count_ = 0; }
    int Count() const override { return count_; }
    bool Complete() const { return !failed_ && CommandLine::OutComplete(); }

    void Append(std::string_view line) override {
        if (written_ > 0) features_ += GeoJson::kSeparator;
        const bool known = Find(line);
        writer_.Append(features_, line, known ? &place_ : nullptr);
        if (features_.size() >= kPiece) Flush();
        ++written_;
        if (count_ < SearchRun::NoCap - 1) ++count_;
    }
    void End() {
        features_ += GeoJson::kEnd;
        Flush();
    }

private:
    // Features are written some at a time, in one write each.
    static constexpr std::size_t kPiece = 64 * 1024;

    // Whether the map knows the line; a place found damaged is said once, and
    // the lines after it have no geometry.
    bool Find(std::string_view line) {
        if (!map_) return false;
        try {
            return map_->Find(line, place_);
        } catch (const map::EMapFile& failure) {
            CommandLine::Err("pindora-search: " + path_ + ": " + failure.what() +
                             "; the features from here on have no geometry.\n");
            map_.reset();
            return false;
        }
    }
    void Flush() {
        Written(CommandLine::Out(features_));
        features_.clear();
    }
    void Written(bool written) { failed_ = failed_ || !written; }

    std::optional<map::MapFile> map_;
    std::string path_;
    map::MapFile::View place_;  // of the line at hand
    GeoJson::FeatureWriter writer_;
    bool failed_ = false;
    int count_ = 0;
    long long written_ = 0;
    std::string features_;
};

// The map file at `path`, up to its outlines; nothing, said on stderr once,
// when there is none or it cannot be read.
std::optional<map::MapFile> MapAt(const std::string& path) {
    try {
        return map::MapFile::Read(path);
    } catch (const map::EMapFile& failure) {
        CommandLine::Err("pindora-search: " + path + ": " + failure.what() +
                         "; the features have no geometry.\n");
        return std::nullopt;
    }
}

class LastStatus : public StatusLine {
public:
    void SetStatus(std::string_view text) override { text_ = text; }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// No pointer and no events here: nothing else happens during the one run.
class NoCursor : public Cursor {
public:
    void SetBusy() override {}
    void SetDefault() override {}
};
class NoEvents : public EventPump {
public:
    void ProcessEvents() override {}
};

// `prefix` is printed as it is; `bytes` are the program's own text.
void PrintToStderr(const std::string& bytes, bool raw, const std::string& prefix = {}) {
    CommandLine::Err(prefix + (raw ? bytes : Cp1257::ToUtf8(bytes)) + "\n");
}

}  // namespace

int main(int argc, char** argv) {
    const os::RunningMark running;  // the installer waits for the end of every run
    Arguments args;
    if (const std::string wrong = Parse(CommandLine::Arguments(argc, argv), args); !wrong.empty()) {
        CommandLine::Err("pindora-search: " + wrong + "\n" + kUsage +
                         "Try 'pindora-search --help' for more.\n");
        return 2;
    }
    if (args.help) {
        const bool written = CommandLine::Out(kUsage) && CommandLine::Out(kHelpBefore) &&
                             CommandLine::Out(CommandLine::kTextHelp) &&
                             CommandLine::Out(kHelpAfter);
        return written && CommandLine::OutComplete() ? 0 : 1;
    }
    if (args.version) {
        const bool written = CommandLine::Out("pindora-search " PINDORA_VERSION "\n") &&
                             CommandLine::Out(std::string("Kohaandmed: ") + kDataSource + "\n");
        return written && CommandLine::OutComplete() ? 0 : 1;
    }
    // The full name of a file that fails is reported, wherever the command
    // was run from (the folder as given, should the current folder be gone);
    // with its closing separator.
    const std::string dir =
        os::Join(args.dir.empty() ? os::ProgramFolder() : os::FullName(args.dir), "");

    Options options(args);
    std::optional<PrintedList> printed;
    std::optional<GeoJsonList> features;
    if (args.geojson) {
        const std::string mapFile = dir + std::string(map::kMapFileName);
        features.emplace(MapAt(mapFile), mapFile);
    } else {
        printed.emplace(args.raw);
    }
    ResultList& results = features ? static_cast<ResultList&>(*features) : *printed;
    LastStatus status;
    NoCursor cursor;
    NoEvents events;
    SearchRun run({options, results, status, cursor, events}, dir, SearchRun::DefaultOpener(),
                  args.all ? SearchRun::NoCap : SearchRun::ResultCap);
    run.SetExactOnly(args.exact);
    // The GeoJSON's collection is closed however the run ends.
    const auto complete = [&] {
        if (features) features->End();
        return features ? features->Complete() : printed->Complete();
    };
    try {
        run.GetData();
    } catch (const std::exception& failure) {  // an I/O error, or a line beyond memory
        complete();
        PrintToStderr(ErrorBoxText(FailureText(failure)), args.raw,
                      "pindora-search: " + run.LastFile() + ": ");
        return 1;
    }
    // Lines that could not be written are not a complete run.
    if (!complete()) {
        PrintToStderr("Write error.", false);
        return 1;
    }
    PrintToStderr(status.Text(), args.raw);
    return 0;
}
