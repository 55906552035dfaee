// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "map/PlaceMap.h"

// Writing the map file (its format: MapFormat.h). Only the catalogue's
// generator, the tests and the fuzz target write one: the programs read it
// (MapFile.h) and do not link this.
namespace pindora::map {

// The file's bytes for a map. The same map always gives the same bytes. Areas
// are kept to the square metre; every other value exactly. Throws Exception
// for a map the format cannot hold (a negative area, a point off the globe).
std::string EncodeMap(const PlaceMap& map);

}  // namespace pindora::map
