// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "map/MapBytes.h"
#include "map/PlaceMap.h"

// The places of a map file without their outlines, found by their lines, as
// views into the file's bytes: for a reader that asks about thousands of lines
// once, as pindora-search --geojson does. It is made in a fraction of the time
// a PlaceMap of the same file takes, which gives every place strings of its
// own. The file is checked as DecodeMap checks its places.
namespace pindora::map {

class PlaceIndex {
public:
    struct Unit {
        std::string_view name;  // empty for none
        std::string_view code;
        // The unit's number in the file, below UnitCount(): a reader may keep
        // what it makes of a unit by it.
        std::uint32_t number = 0;
    };
    // A place as Place has it, without the line and the outline.
    struct View {
        Unit unit;
        UnitType type = UnitType::Kula;
        Unit municipality;
        Unit county;
        double areaKm2 = 0;
        GeoPoint point;
        std::vector<Unit> former;
        std::vector<Unit> successors;
        bool ended = false;
        std::string_view asOf;
        struct Earlier {
            std::string_view date;
            Unit name;
            Unit municipality;
        };
        std::vector<Earlier> earlier;
    };

    PlaceIndex() = default;

    // The places of a map file's bytes. Throws EMapFile (Damaged).
    static PlaceIndex Decode(std::string bytes);
    // Reads the places of the map file `path`, not its outlines. Throws
    // EMapFile as ReadMapFile.
    static PlaceIndex Read(const std::string& path);

    std::size_t Size() const { return records_.places.size(); }
    std::size_t UnitCount() const { return records_.units.size(); }

    // Puts the place of a catalogue line (as the file holds it) into `place`,
    // the first of several with the same line; false when there is none.
    // Lists keep the memory they had, so that a place filled again and again
    // takes none after the first few.
    bool Find(std::string_view line, View& place) const;

private:
    PlaceIndex(std::string bytes, std::uint64_t fileSize);
    bool LineIs(const bytes::PlaceRecord& place, std::string_view line) const;
    Unit UnitOf(std::uint32_t numberPlusOne) const;

    std::unique_ptr<const std::string> bytes_;  // where the views point: it stays put
    bytes::Records records_;
    std::vector<std::uint32_t> slots_;  // open addressing by the line's hash: place + 1, 0 free
};

}  // namespace pindora::map
