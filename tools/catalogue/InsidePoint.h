// SPDX-License-Identifier: MIT
#pragma once

#include "Topology.h"
#include "map/PlaceMap.h"

// A point inside an area, to mark a place by: a centroid may fall outside a
// crescent-shaped village, or in a lake.
namespace pindora::tools {

// Whether the rings hold the point an odd number of times.
bool Inside(const Rings& rings, LonLat p);
bool Inside(const map::Area& area, map::GeoPoint p);

// The point of the area farthest from its border (the centre of the largest
// circle inside it, the pole of inaccessibility), found to within a metre by
// halving square cells from the area's bounds, the most promising first. The
// distances are taken in metres on a plane fitted to Estonia's latitude.
LonLat InsidePoint(const Rings& rings);

}  // namespace pindora::tools
