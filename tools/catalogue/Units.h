// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <map>
#include <string>
#include <vector>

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

// The units by their code; of several of one code, the first.
inline std::map<std::string, const Unit*> ByCode(const std::vector<Unit>& units) {
    std::map<std::string, const Unit*> index;
    for (const Unit& unit : units) index.emplace(unit.code, &unit);
    return index;
}

}  // namespace pindora::tools
