// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Where the catalogue's places are: for each line of the shipped catalogue the
// settlement unit or municipality it names, with its official details, a point
// inside its area and the area's outline, and the counties' outlines to draw
// the country by. The map file beside the catalogue holds it (MapFile.h).
// Texts are Windows-1257 bytes, like the catalogue's.
namespace pindora::map {

// A point in WGS84, in millionths of a degree.
struct GeoPoint {
    std::int32_t lon = 0;
    std::int32_t lat = 0;
    friend bool operator==(const GeoPoint&, const GeoPoint&) = default;
};

// An area as closed rings of points (the last point is not repeated); a point
// lies inside when an odd number of the rings hold it.
struct Area {
    std::vector<std::vector<GeoPoint>> rings;
    friend bool operator==(const Area&, const Area&) = default;
};

// The kinds of unit, as the classification names them.
enum class UnitType : std::uint8_t { Kula, Alevik, Alev, Linn, Linnaosa, Vald, Maakond };

// The type's own word ("küla", "alevik", "alev", "linn", "linnaosa", "vald",
// "maakond"), in Windows-1257 bytes.
std::string_view TypeWord(UnitType type);

// A unit by its name and its EHAK code (the code's digits as the
// classification writes them, leading zeros kept: "0442").
struct UnitName {
    std::string name;
    std::string code;
    friend bool operator==(const UnitName&, const UnitName&) = default;
};

// What a unit of today was called, or where it belonged, on the date of an
// earlier snapshot of the classification, where that differs from today.
struct Earlier {
    std::string date;       // the snapshot's validity date, "2018-09-01"
    UnitName name;          // empty where it had today's name
    UnitName municipality;  // empty where it belonged to today's
    friend bool operator==(const Earlier&, const Earlier&) = default;
};

// One catalogue line's place.
struct Place {
    std::string line;  // the catalogue line, as the file holds it, without its line end
    UnitName unit;     // the place itself
    UnitType type = UnitType::Kula;
    UnitName municipality;  // empty for a municipality's own line
    UnitName county;        // as of 2017 for a municipality that ended then
    double areaKm2 = 0;
    GeoPoint point;  // lies inside the outline
    Area outline;
    // For a settlement: the municipality it belonged to before the 2017
    // reform, where that had another name. For a municipality of today (also
    // a town that is its own one): the municipalities of other names whose
    // settlements it took over in the reform. For a municipality that ended
    // in the reform (its line says "kuni 2017"): empty. Their codes are those
    // of 2017.
    std::vector<UnitName> former;
    // For a municipality that ended in the reform, or a unit as it was on an
    // earlier snapshot's date: those of today that took it over.
    std::vector<UnitName> successors;
    // A municipality that ended in the 2017 reform, or (with asOf) a unit as
    // it was on an earlier snapshot's date, which has changed since.
    bool ended = false;
    std::string asOf;  // that snapshot's validity date, "2018-09-01"; empty for the reform
    // For a unit of today: its names and municipalities on earlier snapshots'
    // dates, where they differ from today's, oldest first.
    std::vector<Earlier> earlier;
    friend bool operator==(const Place&, const Place&) = default;
};

struct County {
    UnitName unit;
    Area outline;
    friend bool operator==(const County&, const County&) = default;
};

// The places and counties, with each place found by its catalogue line in a
// hash table of the lines: the one the map file stores (MapFormat.h).
class PlaceMap {
public:
    PlaceMap() : PlaceMap({}, {}) {}
    PlaceMap(std::vector<County> counties, std::vector<Place> places);

    const std::vector<County>& Counties() const { return counties_; }
    const std::vector<Place>& Places() const { return places_; }

    // The place of a catalogue line (as the file holds it), or nullptr when
    // the map does not know the line.
    const Place* Find(std::string_view line) const;

    // The hash table of the lines, as the map file stores it (MapFormat.h),
    // each taken slot with the number of its place + 1.
    const std::vector<std::uint32_t>& LineSlots() const { return slots_; }

    friend bool operator==(const PlaceMap& a, const PlaceMap& b) {
        return a.counties_ == b.counties_ && a.places_ == b.places_;
    }

private:
    std::vector<County> counties_;
    std::vector<Place> places_;
    std::vector<std::uint32_t> slots_;
};

}  // namespace pindora::map
