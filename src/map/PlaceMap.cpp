// SPDX-License-Identifier: MIT
#include "map/PlaceMap.h"

#include <utility>

#include "map/MapFormat.h"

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
    : counties_(std::move(counties)),
      places_(std::move(places)),
      slots_(format::MakeSlots(
          places_.size(), [this](std::size_t i) -> std::string_view { return places_[i].line; })) {}

const Place* PlaceMap::Find(std::string_view line) const {
    const std::int64_t found = format::FindSlot(
        slots_.size(), [this](std::size_t slot) { return slots_[slot]; },
        [this](std::size_t place, std::string_view line) { return places_[place].line == line; },
        line);
    return found < 0 ? nullptr : &places_[static_cast<std::size_t>(found)];
}

}  // namespace pindora::map
