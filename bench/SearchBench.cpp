// SPDX-License-Identifier: MIT
// How fast the search goes through a large catalogue: the block scan that the
// search uses against the model's line-by-line scan (tests/support), on
// catalogue text in memory, and whole search runs on files in a temporary
// folder:
//   cmake --preset bench && cmake --build --preset bench --target search_bench
//   build-bench/bin/search_bench
// PINDORA_BENCH_DIR points the runs on files at a folder with a Linnad.dat and
// a Maa.dat instead. compare.sh times the whole program against grep and rg.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "Converts/CaseFold.h"
#include "PlaceLines.h"
#include "SearchModel.h"
#include "search/BlockScan.h"
#include "search/CatalogueFile.h"
#include "search/Ports.h"
#include "search/SearchRun.h"

namespace {

using namespace pindora;
using test::ScanLineByLine;

constexpr std::uint64_t kCatalogueBytes = 60'000'000;

// The rural file of a 60 MB catalogue pair, in memory.
const std::string& CatalogueText() {
    static const std::string text = bench::PlaceLines(1).Lines(kCatalogueBytes, false) + "\x1a";
    return text;
}

class TextSource : public BlockSource {
public:
    explicit TextSource(std::string_view text) : rest_(text) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t n = std::min(size, rest_.size());
        std::memcpy(buffer, rest_.data(), n);
        rest_.remove_prefix(n);
        return n;
    }

private:
    std::string_view rest_;
};

class CountedLines : public ResultList {
public:
    int count = 0;
    void Clear() override { count = 0; }
    int Count() const override { return count; }
    void Append(std::string_view) override { ++count; }
};

using Scan = void (*)(CatalogueReader&, const WordList&, const Folding&, ResultList&, int);

void ScanText(benchmark::State& state, Scan scan, const char* text, Folding folding, int cap) {
    WordList words;
    BuildWords(text, folding, words);
    CountedLines results;
    const std::string& catalogue = CatalogueText();  // made before the timing starts
    for (auto _ : state) {
        CatalogueReader reader(std::make_unique<TextSource>(catalogue));
        results.Clear();
        scan(reader, words, folding, results, cap);
        benchmark::DoNotOptimize(results.count);
    }
    // Bytes per second only where the whole text was read.
    if (results.count < cap)
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * catalogue.size()));
    state.counters["lines found"] = results.count;
}

// A word that no line can hold (it has a line end): the scan only reads, which
// shows what reading and cutting into lines cost alone.
void BM_OnlyReading(benchmark::State& state, Scan scan) {
    ScanText(state, scan, "\r", Folding{true}, 40);
}
// One word found nowhere: every line is read and tested.
void BM_NoMatch(benchmark::State& state, Scan scan) { ScanText(state, scan, "zzqqxx", {}, 40); }
// The same with marks ignored, as the second search scans.
void BM_NoMatchMarksIgnored(benchmark::State& state, Scan scan) {
    ScanText(state, scan, "zzqqxx", {false, true}, 40);
}
// A word of letters that all have marked forms, found nowhere: with marks
// ignored every byte from 128 up passes for each of them until the whole word
// is compared.
void BM_MarkedLettersOnlyMarksIgnored(benchmark::State& state, Scan scan) {
    ScanText(state, scan, "zzkkss", {false, true}, 40);
}
void BM_NoMatchCaseCounts(benchmark::State& state, Scan scan) {
    ScanText(state, scan, "Zzqqxx", Folding{true}, 40);
}
// Two words in almost every line and one in none.
void BM_ThreeWords(benchmark::State& state, Scan scan) {
    ScanText(state, scan, "maakond kooli zzqq", {}, 40);
}
// Two words in almost every line, no cap: nearly every line is listed.
void BM_EveryLineListed(benchmark::State& state, Scan scan) {
    ScanText(state, scan, "kooli maakond", {}, INT_MAX);
}
// A common word: the scan stops at the cap of 40 lines.
void BM_StopsAtTheCap(benchmark::State& state, Scan scan) {
    ScanText(state, scan, "k\xfcla", {}, 40);
}

BENCHMARK_CAPTURE(BM_OnlyReading, blocks, ScanBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NoMatch, blocks, ScanBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NoMatch, lineByLine, ScanLineByLine)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NoMatchMarksIgnored, blocks, ScanBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NoMatchMarksIgnored, lineByLine, ScanLineByLine)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MarkedLettersOnlyMarksIgnored, blocks, ScanBlocks)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NoMatchCaseCounts, blocks, ScanBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NoMatchCaseCounts, lineByLine, ScanLineByLine)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ThreeWords, blocks, ScanBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ThreeWords, lineByLine, ScanLineByLine)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EveryLineListed, blocks, ScanBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EveryLineListed, lineByLine, ScanLineByLine)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StopsAtTheCap, blocks, ScanBlocks)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StopsAtTheCap, lineByLine, ScanLineByLine)->Unit(benchmark::kMicrosecond);

// Whole search runs on the files of a catalogue pair.
const std::string& CatalogueDir() {
    static const std::string dir = [] {
        if (const char* given = std::getenv("PINDORA_BENCH_DIR")) return std::string(given) + "/";
        char name[] = "/tmp/pindora-bench-XXXXXX";
        std::string made = std::string(mkdtemp(name)) + "/";
        bench::PlaceLines lines(1);
        std::ofstream(made + FileLinnad, std::ios::binary)
            << lines.Lines(kCatalogueBytes / 5, true) << '\x1a';
        std::ofstream(made + FileMaa, std::ios::binary)
            << lines.Lines(kCatalogueBytes - kCatalogueBytes / 5, false) << '\x1a';
        std::atexit([] { std::filesystem::remove_all(CatalogueDir()); });
        return made;
    }();
    return dir;
}

class BenchWindow : public SearchOptions,
                    public ResultList,
                    public StatusLine,
                    public Cursor,
                    public EventPump {
public:
    std::string text;
    int count = 0;

    Cp1257::Encoded SearchText() const override { return {text, false}; }
    bool CaseDown() const override { return false; }
    bool AllDown() const override { return true; }
    bool LinnDown() const override { return false; }
    bool MaaDown() const override { return false; }
    void Clear() override { count = 0; }
    int Count() const override { return count; }
    void Append(std::string_view) override { ++count; }
    void SetStatus(std::string_view) override {}
    void SetBusy() override {}
    void SetDefault() override {}
    void ProcessEvents() override {}
};

void BM_SearchRunOnFiles(benchmark::State& state, const char* text, bool exactOnly) {
    BenchWindow window;
    window.text = text;
    SearchRun run({window, window, window, window, window}, CatalogueDir());
    run.SetExactOnly(exactOnly);
    for (auto _ : state) {
        run.GetData();
        benchmark::DoNotOptimize(window.count);
    }
    state.counters["lines found"] = window.count;
}
// One word found nowhere: the search as typed alone, and then also the second
// search, which ignores marks and scans both files again.
BENCHMARK_CAPTURE(BM_SearchRunOnFiles, noMatchExactOnly, "zzqqxx", true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchRunOnFiles, noMatchThenMarksIgnored, "zzqqxx", false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchRunOnFiles, threeWordsThenMarksIgnored, "maakond kooli zzqq", false)
    ->Unit(benchmark::kMillisecond);

void BM_FoldCase(benchmark::State& state) {
    const std::string line = "P\xc4RNU-JAAGUPI, P\xd5HJA-P\xc4RNUMAA VALD, P\xc4RNU MAAKOND";
    std::string out;
    for (auto _ : state) {
        FoldCaseInto(line, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_FoldCase);

}  // namespace

BENCHMARK_MAIN();
