// pindora-search: one search of the catalogue from the command line, printing
// what the result list would hold. Built on the same search as the desktop
// program, without any window toolkit.

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "Converts/Cp1257.h"
#include "Paths/Paths.h"
#include "base/Exception.h"
#include "base/Scope.h"
#include "search/Ports.h"
#include "search/SearchRun.h"

namespace {

using namespace pindora;

constexpr const char* kUsage =
    "usage: pindora-search [--dir DIR] [--scope all|towns|rural] [--case] [--raw] [--] TEXT\n"
    "Lists the catalogue lines that contain every blank-separated word of TEXT.\n"
    "  --dir DIR      folder of Linnad.dat and Maa.dat (default: the program's folder)\n"
    "  --scope SCOPE  all (default), towns or rural\n"
    "  --case         letter case counts\n"
    "  --raw          TEXT and the output are Windows-1257 bytes, not UTF-8\n";

struct Arguments {
    std::string dir;
    Scope scope = Scope::All;
    bool caseSensitive = false;
    bool raw = false;
    std::string text;
};

bool Parse(int argc, char** argv, Arguments& args) {
    bool haveText = false;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (options && arg == "--") {
            options = false;
        } else if (options && arg == "--dir" && i + 1 < argc && argv[i + 1][0] != '\0') {
            args.dir = argv[++i];
        } else if (options && arg == "--scope" && i + 1 < argc) {
            const std::string_view scope = argv[++i];
            if (scope == "all") args.scope = Scope::All;
            else if (scope == "towns") args.scope = Scope::Towns;
            else if (scope == "rural") args.scope = Scope::Rural;
            else return false;
        } else if (options && arg == "--case") {
            args.caseSensitive = true;
        } else if (options && arg == "--raw") {
            args.raw = true;
        } else if (options && arg.size() > 1 && arg.starts_with("-")) {
            return false;
        } else {
            if (haveText) return false;
            args.text = arg;
            haveText = true;
        }
    }
    return haveText;
}

class Options : public SearchOptions {
public:
    explicit Options(const Arguments& args)
        : args_(args),
          text_(args.raw ? Cp1257::Encoded{args.text, false} : Cp1257::FromUtf8(args.text)) {}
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
class PrintedList : public ResultList {
public:
    explicit PrintedList(bool raw) : raw_(raw) {}
    void Clear() override { count_ = 0; }
    int Count() const override { return count_; }
    void Append(std::string_view line) override {
        const std::string text = raw_ ? std::string(line) : Cp1257::ToUtf8(line);
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        ++count_;
    }

private:
    bool raw_;
    int count_ = 0;
};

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

void PrintToStderr(const std::string& bytes, bool raw) {
    const std::string text = raw ? bytes : Cp1257::ToUtf8(bytes);
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", text.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!Parse(argc, argv, args)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string dir = args.dir.empty() ? ProgramDir() : args.dir;
    if (!dir.ends_with('/')) dir += '/';

    Options options(args);
    PrintedList results(args.raw);
    LastStatus status;
    NoCursor cursor;
    NoEvents events;
    SearchRun run({options, results, status, cursor, events}, dir);
    try {
        run.GetData();
    } catch (const std::exception& failure) {  // an I/O error, or a line beyond memory
        PrintToStderr(ErrorBoxText(failure.what()), args.raw);
        return 1;
    }
    // Lines that could not be written are not a complete run.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        PrintToStderr("Write error.", false);
        return 1;
    }
    PrintToStderr(status.Text(), args.raw);
    return 0;
}
