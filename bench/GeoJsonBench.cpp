// SPDX-License-Identifier: MIT
// What pindora-search --geojson does for each line it finds, in memory, with
// the shipped map: the line's place found through the file's index and read,
// and its Feature written; the Feature of the line alone beside it, as a
// line without a place has. geojson.sh times the whole program.
//   cmake --preset bench && cmake --build --preset bench --target geojson_bench
//   build-bench/bin/geojson_bench

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "main/GeoJson.h"
#include "map/MapFile.h"

namespace {

using namespace pindora;

const std::string kMap = std::string(PINDORA_SHIPPED_DATA) + "Kaart.dat";

// The lines of the shipped map's places, in their order.
const std::vector<std::string>& Lines() {
    static const std::vector<std::string> lines = [] {
        const map::PlaceMap map = map::ReadMapFile(kMap, map::Outlines::Skip);
        std::vector<std::string> all;
        for (const map::Place& place : map.Places()) all.push_back(place.line);
        return all;
    }();
    return lines;
}

void BM_FindEveryLine(benchmark::State& state) {
    const map::MapFile file = map::MapFile::Read(kMap);
    map::MapFile::View place;
    for (auto _ : state)
        for (const std::string& line : Lines()) benchmark::DoNotOptimize(file.Find(line, place));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Lines().size()));
}
BENCHMARK(BM_FindEveryLine);

void BM_FeatureOfEveryLine(benchmark::State& state) {
    const map::MapFile file = map::MapFile::Read(kMap);
    std::vector<map::MapFile::View> places(Lines().size());
    for (std::size_t i = 0; i < places.size(); ++i) file.Find(Lines()[i], places[i]);
    GeoJson::FeatureWriter writer;
    std::string out;
    for (auto _ : state) {
        out.clear();
        for (std::size_t i = 0; i < places.size(); ++i) writer.Append(out, Lines()[i], &places[i]);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Lines().size()));
}
BENCHMARK(BM_FeatureOfEveryLine);

void BM_FeatureOfEveryLineAlone(benchmark::State& state) {
    GeoJson::FeatureWriter writer;
    std::string out;
    for (auto _ : state) {
        out.clear();
        for (const std::string& line : Lines()) writer.Append(out, line, nullptr);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Lines().size()));
}
BENCHMARK(BM_FeatureOfEveryLineAlone);

}  // namespace

BENCHMARK_MAIN();
