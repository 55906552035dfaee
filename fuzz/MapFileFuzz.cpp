// SPDX-License-Identifier: MIT
// Any bytes read as a map file: the readers fail only by calling it damaged,
// and agree with each other: where the whole map can be read, the index finds
// each place's line and tells what the map tells of it, and the map without
// outlines holds the same places. The index reads any place of any file it
// opens without failing otherwise. What they read survives being written and
// read again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "map/MapFile.h"
#include "map/MapWriter.h"

namespace {

using namespace pindora;
using namespace pindora::map;

void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "map_file: %s\n", what);
    std::abort();
}

template <typename Read>
auto Attempt(Read read) -> std::optional<decltype(read())> {
    try {
        return read();
    } catch (const EMapFile& failure) {
        Check(failure.GetProblem() == EMapFile::Problem::Damaged, "a failure other than damage");
        return std::nullopt;
    }
}

bool Same(MapFile::Unit view, const UnitName& unit) {
    return view.name == unit.name && view.code == unit.code;
}

template <typename Views>
bool SameUnits(const Views& views, const std::vector<UnitName>& units) {
    if (views.size() != units.size()) return false;
    for (std::size_t i = 0; i < units.size(); ++i)
        if (!Same(views[i], units[i])) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto index = Attempt([&] { return MapFile::Decode(bytes); });
    const auto places = Attempt([&] { return DecodeMap(bytes, Outlines::Skip); });
    const auto whole = Attempt([&] { return DecodeMap(bytes); });
    Check(!places || index, "places read where the index cannot be");
    Check(!whole || places, "a whole map whose places alone are damaged");
    if (!index) return 0;

    MapFile::View found;
    for (std::size_t i = 0; i < index->Size(); ++i) Attempt([&] { return index->At(i, found), 0; });
    if (!places) return 0;

    Check(index->Size() == places->Places().size(), "the index holds another number of places");
    for (const Place& listed : places->Places()) {
        const Place& place = *places->Find(listed.line);  // the first of its line
        Check(index->Find(place.line, found), "a line the index does not find");
        const MapFile::View* view = &found;
        Check(Same(view->unit, place.unit) && view->type == place.type &&
                  Same(view->municipality, place.municipality) &&
                  Same(view->county, place.county) && view->AreaKm2() == place.areaKm2 &&
                  view->point == place.point && SameUnits(view->former, place.former) &&
                  SameUnits(view->successors, place.successors) && view->ended == place.ended &&
                  view->asOf == place.asOf && view->earlier.size() == place.earlier.size(),
              "the index tells another place than the map");
        Check(place.outline.rings.empty(), "an outline read where none was asked for");
    }
    if (!whole) return 0;

    for (std::size_t i = 0; i < whole->Places().size(); ++i) {
        Place place = whole->Places()[i];
        place.outline = {};
        Check(place == places->Places()[i], "the places differ with and without outlines");
    }
    std::string again;
    try {
        again = EncodeMap(*whole);
    } catch (const Exception&) {
        Check(false, "a map read that cannot be written");
    }
    try {
        Check(DecodeMap(again) == *whole, "a map written and read again is another");
    } catch (const EMapFile& failure) {
        // Arcs no outline names are not written again: the outlines may then
        // name the arcs that are more often than a map may.
        Check(std::string(failure.what()).find("more often than a map can") != std::string::npos,
              "a map written cannot be read again");
    }
    return 0;
}
