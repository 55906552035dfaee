// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "map/PlaceMap.h"

// The areas of a TopoJSON file: arcs of quantized, delta-coded points shared
// by the areas they border, and each area as rings of arc numbers (~n is arc
// n backwards), with a transform that gives longitude and latitude.
namespace pindora::tools {

struct LonLat {
    double lon = 0;
    double lat = 0;
};

// Closed rings, the last point not repeated; a point lies inside when an odd
// number of them hold it (the outer rings and holes of a multipolygon alike).
using Rings = std::vector<std::vector<LonLat>>;

// An area as rings of arc numbers.
using ArcRings = std::vector<std::vector<int>>;

class Topology {
public:
    // The one object of a TopoJSON text, each geometry (Polygon or
    // MultiPolygon) found by the property `key` (its EHAK code).
    static Topology Parse(std::string_view json, const std::string& key);

    // The area of a code; throws when there is none.
    const ArcRings& Area(const std::string& code) const;
    bool Has(const std::string& code) const { return areas_.count(code) != 0; }

    // One area of several that border each other: the arcs two of them share
    // are dropped, the rest joined into rings.
    ArcRings Merge(const std::vector<const ArcRings*>& parts) const;

    // The rings' points in degrees, as the source has them.
    Rings Points(const ArcRings& area) const;

    // The rings' points on the map file's grid: 0.0001 degree of longitude by
    // 0.00005 of latitude (about 6 m by 6 m), a point that repeats the one
    // before it left out, and a ring that keeps fewer than three points too.
    // Arcs that two areas share stay the same points, so the file stores them
    // once.
    map::Area Gridded(const ArcRings& area) const;

private:
    using Position = std::pair<std::int64_t, std::int64_t>;  // quantized
    Position Start(int arc) const;
    Position End(int arc) const;
    std::vector<Position> Walk(const std::vector<int>& ring) const;

    std::vector<std::vector<Position>> arcs_;
    double scale_[2] = {1, 1};
    double translate_[2] = {0, 0};
    std::map<std::string, ArcRings> areas_;
};

// A point in degrees on the map file's grid, and a point of the file in degrees.
map::GeoPoint OnGrid(LonLat p);
LonLat Degrees(map::GeoPoint p);

}  // namespace pindora::tools
