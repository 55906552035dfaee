// SPDX-License-Identifier: MIT
// Any bytes read as a map file: the readers fail only by calling it damaged,
// and agree with each other: a PlaceMap without outlines, the place index and
// the whole PlaceMap tell the same of every place. What they read survives
// being written and read again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "map/MapFile.h"
#include "map/PlaceIndex.h"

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

bool Same(PlaceIndex::Unit view, const UnitName& unit) {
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
    const auto places = Attempt([&] { return DecodeMap(bytes, Outlines::Skip); });
    const auto index = Attempt([&] { return PlaceIndex::Decode(bytes); });
    const auto whole = Attempt([&] { return DecodeMap(bytes); });
    Check(places.has_value() == index.has_value(), "the index and the places disagree");
    Check(!whole || places, "a whole map whose places alone are damaged");
    if (!places) return 0;

    Check(index->Size() == places->Places().size(), "the index holds another number of places");
    for (const Place& listed : places->Places()) {
        const Place& place = *places->Find(listed.line);  // the first of its line
        PlaceIndex::View found;
        Check(index->Find(place.line, found), "a line the index does not find");
        const PlaceIndex::View* view = &found;
        Check(Same(view->unit, place.unit) && view->type == place.type &&
                  Same(view->municipality, place.municipality) &&
                  Same(view->county, place.county) && view->areaKm2 == place.areaKm2 &&
                  view->point == place.point && SameUnits(view->former, place.former) &&
                  SameUnits(view->successors, place.successors) && view->ended == place.ended,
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
