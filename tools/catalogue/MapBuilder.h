// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "History.h"
#include "Reform.h"
#include "Topology.h"
#include "Units.h"
#include "map/PlaceMap.h"

// The map of the shipped catalogue: for each line the unit it names, with
// its details, a point inside it and its outline, and the counties.
namespace pindora::tools {

// What a catalogue line stands for.
enum class LineKind {
    Settlement,    // a settlement unit of today; also a town that is its own municipality
    Municipality,  // a municipality of today
    Ended,         // a municipality of 2017 that ended in the reform
    Trace,         // a unit as an earlier snapshot had it, changed since (History)
};

struct CatalogueLine {
    std::string line;  // Windows-1257 bytes, as the file holds it
    LineKind kind = LineKind::Settlement;
    std::string code;       // the unit's EHAK code (of 2017 for an ended municipality)
    std::size_t trace = 0;  // of a Trace: its number in History::Traces()
};

struct Sources {
    std::vector<Unit> settlements, municipalities, counties;
    std::vector<Unit> settlements2017, municipalities2017;
    Topology settlementAreas;    // asustusyksus.topo.json, by AKOOD
    Topology municipalityAreas;  // omavalitsus.topo.json, by OKOOD; empty where the list has points
};

// Throws, naming the line, when a line has no unit or no area, or no point
// lies inside both its source area and its outline in the file.
//
// The outline of a settlement is its own area. A municipality's, a county's
// and an ended municipality's is the union of its settlement units' areas
// (those of 2017, as they lie today, for an ended one), so that their
// borders run along the settlements' and the file stores each border once.
// The point lies inside the unit's own area as published and inside the
// outline: the list's own point (LON, LAT) where it has one and the outline
// holds it; else the farthest point from the border of the unit's area in the
// source (for a municipality its area in omavalitsus.topo.json), or of the
// outline. A unit as an earlier snapshot had it (a trace) takes the outline of
// the units of today that took it over.
map::PlaceMap BuildMap(const std::vector<CatalogueLine>& lines, const Sources& sources,
                       const Reform& reform, const History& history);

}  // namespace pindora::tools
