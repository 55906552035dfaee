// SPDX-License-Identifier: MIT
#include "map/PlaceMap.h"

#include <utility>

namespace pindora::map {

std::string_view TypeWord(UnitType type) {
    switch (type) {
        case UnitType::Kula:
            return "k\xfcla";
        case UnitType::Alevik:
            return "alevik";
        case UnitType::Alev:
            return "alev";
        case UnitType::Linn:
            return "linn";
        case UnitType::Linnaosa:
            return "linnaosa";
        case UnitType::Vald:
            return "vald";
        case UnitType::Maakond:
            return "maakond";
    }
    // Reached only by a value outside the enumerators, which gets an empty view.
    return {};
}

PlaceMap::PlaceMap(std::vector<County> counties, std::vector<Place> places)
    : counties_(std::move(counties)), places_(std::move(places)) {
    byLine_.reserve(places_.size());
    // The keys are views of the lines in places_, so the index is filled only once the vector has
    // been moved in. emplace leaves an existing key alone: of several places with the same line,
    // the first is found.
    for (std::size_t i = 0; i < places_.size(); ++i) byLine_.emplace(places_[i].line, i);
}

const Place* PlaceMap::Find(std::string_view line) const {
    const auto found = byLine_.find(line);
    return found == byLine_.end() ? nullptr : &places_[found->second];
}

}  // namespace pindora::map
