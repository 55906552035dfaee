// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "map/MapFile.h"

// The GeoJSON (RFC 7946) that pindora-search --geojson writes: a
// FeatureCollection with one Feature for each line found, in UTF-8. A
// Feature's geometry is the place's point, [longitude, latitude] in WGS84, or
// null for a line the map does not know; its properties are the line itself,
// and for a known place its EHAK code (a string: the codes keep their leading
// zeros), type word, municipality and county, the municipality it belonged
// to before the 2017 reform where there is one (several parted by ", "), its
// names and municipalities on earlier snapshots' dates where they differ from
// today's (earlier), and for a unit as an earlier snapshot had it that
// snapshot's date and the units of today that took it over (as_of, and now,
// parted by "; ").
namespace pindora::GeoJson {

inline constexpr std::string_view kStart = "{\"type\":\"FeatureCollection\",\"features\":[\n";
inline constexpr std::string_view kSeparator = ",\n";
inline constexpr std::string_view kEnd = "\n]}\n";

// Writes the Features of one map's places. The names of municipalities and
// counties, which thousands of lines share, are made JSON strings once and
// kept by their unit's number, as many as fit in a small table.
class FeatureWriter {
public:
    FeatureWriter();

    // Appends the Feature of a catalogue line (Windows-1257 bytes) and its
    // place, or nullptr.
    void Append(std::string& out, std::string_view line, const map::MapFile::View* place);

private:
    // The unit's name as a JSON string, or null for none.
    const std::string& Name(const map::MapFile::Unit& unit);

    struct Named {
        std::uint32_t number = 0;  // the unit's + 1, 0 for none yet
        std::string json;
    };
    // By the unit's number modulo their count (256), made with the first
    // name, so that a search that finds nothing takes no room for them.
    std::vector<Named> names_;
    std::array<std::string, 7> types_;  // ,"type":"küla","municipality": and so on, by UnitType
};

// Appends Windows-1257 bytes as a JSON string: quotes, backslashes and control
// characters escaped (a control character as \u00XX), the rest in UTF-8 as
// the plain output writes it (Cp1257::Exported: an undefined byte as U+FFFD).
void AppendString(std::string& out, std::string_view bytes);

// Appends millionths of a degree as a JSON number in degrees, with no
// trailing zeros: 26500000 is 26.5, -1 is -0.000001.
void AppendDegrees(std::string& out, std::int32_t millionths);

}  // namespace pindora::GeoJson
