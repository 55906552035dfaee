// How fast a search goes through a large catalogue. Builds a synthetic
// catalogue of place-like lines (Windows-1257, CR LF, byte 26 at the end) in a
// temporary folder and times whole search runs on it:
//   cmake -B build-bench -G Ninja -DPINDORA_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   ninja -C build-bench search_bench && build-bench/bench/search_bench
// PINDORA_BENCH_DIR points it at a folder with a real Linnad.dat and Maa.dat
// instead.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "Converts/Converts.h"
#include "search/CatalogueFile.h"
#include "search/Ports.h"
#include "search/SearchRun.h"

namespace {

using namespace pindora;

constexpr int kRuralLines = 2'000'000;
constexpr int kTownLines = 20'000;

std::string MakeName(std::mt19937& random) {
    static const char* const kSyllables[] = {"ka", "ru", "t\xf5", "v\xe4", "l\xfc", "pa", "mi",
                                             "s\xf6", "nu", "ja", "ke", "ho", "la", "re"};
    std::string name;
    const int count = 2 + static_cast<int>(random() % 3);
    for (int i = 0; i < count; ++i) name += kSyllables[random() % std::size(kSyllables)];
    name[0] = static_cast<char>(name[0] - 32);
    return name;
}

void WriteCatalogue(const std::string& path, int lines, unsigned seed) {
    std::mt19937 random(seed);
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < lines; ++i)
        out << MakeName(random) << " k\xfcla, " << MakeName(random) << " vald, "
            << MakeName(random) << " maakond\r\n";
    out << '\x1a';
}

const std::string& CatalogueDir() {
    static const std::string dir = [] {
        if (const char* given = std::getenv("PINDORA_BENCH_DIR")) return std::string(given) + "/";
        char name[] = "/tmp/pindora-bench-XXXXXX";
        std::string made = std::string(mkdtemp(name)) + "/";
        WriteCatalogue(made + FileLinnad, kTownLines, 1);
        WriteCatalogue(made + FileMaa, kRuralLines, 2);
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
    bool caseDown = false;
    int count = 0;

    Cp1257::Encoded SearchText() const override { return {text, false}; }
    bool CaseDown() const override { return caseDown; }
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

void RunSearch(benchmark::State& state, const char* text, bool caseDown) {
    BenchWindow window;
    window.text = text;
    window.caseDown = caseDown;
    SearchRun run({window, window, window, window, window}, CatalogueDir());
    for (auto _ : state) {
        run.GetData();
        benchmark::DoNotOptimize(window.count);
    }
    state.counters["lines found"] = window.count;
}

// A word found nowhere: every line of both files is read and tested.
void BM_WholeCatalogueNoMatch(benchmark::State& state) { RunSearch(state, "qqq", false); }
void BM_WholeCatalogueNoMatchCaseSensitive(benchmark::State& state) {
    RunSearch(state, "Qqq", true);
}
// Two words, the second rare: most lines fail at the first word.
void BM_WholeCatalogueTwoWords(benchmark::State& state) { RunSearch(state, "ka zz", false); }
// A common word: the run stops at the cap of 40 lines.
void BM_CommonWordStopsAtCap(benchmark::State& state) { RunSearch(state, "k\xfcla", false); }

void BM_FoldCase(benchmark::State& state) {
    const std::string line = "P\xc4RNU-JAAGUPI, P\xd5HJA-P\xc4RNUMAA VALD, P\xc4RNU MAAKOND";
    std::string out;
    for (auto _ : state) {
        FoldCaseInto(line, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * line.size()));
}

BENCHMARK(BM_WholeCatalogueNoMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeCatalogueNoMatchCaseSensitive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeCatalogueTwoWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommonWordStopsAtCap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FoldCase);

}  // namespace

BENCHMARK_MAIN();
