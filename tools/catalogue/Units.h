// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <string>

namespace pindora::tools {

// A row of one of the classification's lists, in UTF-8 as the list has it: a
// settlement unit, a municipality (without a municipality of its own) or a
// county (without either).
struct Unit {
    std::string name;
    std::string code;
    std::string type;  // TYYP; empty where the list has no such column
    std::string municipality;
    std::string municipalityCode;
    std::string county;
    std::string countyCode;
    double areaM2 = 0;
    // A point inside its area as published (LON and LAT, WGS84), where the
    // list gives one.
    double lon = NAN, lat = NAN;
    bool HasPoint() const { return !std::isnan(lon) && !std::isnan(lat); }
};

}  // namespace pindora::tools
