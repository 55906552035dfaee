// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Exception.h"
#include "map/MapFormat.h"
#include "map/PlaceMap.h"
#include "os/Files.h"

// Reading the map file (its format: MapFormat.h). A MapFile holds the file's
// places and its index as they are in the file: it finds a line's place by
// the stored index and reads that place alone, as pindora-search --geojson
// does for the lines it finds. DecodeMap and ReadMapFile read all of it into
// a PlaceMap, each place as MapFile reads it and then its outline, for the
// window.
namespace pindora::map {

// Why there is no map. what() says it in a sentence for the developer (the
// system's failure, or what is wrong in the bytes); the window shows the
// problem's own text (ProblemText).
class EMapFile : public Exception {
public:
    enum class Problem { Missing, Unreadable, Damaged };
    EMapFile(Problem problem, const std::string& what) : Exception(what), problem_(problem) {}
    Problem GetProblem() const { return problem_; }

private:
    Problem problem_;
};

// The window's text for a problem (Texts.h), Windows-1257 bytes.
std::string_view ProblemText(EMapFile::Problem problem);

enum class Outlines { Read, Skip };

class MapFile {
public:
    struct Unit {
        std::string_view name;  // empty for none
        std::string_view code;
        // The unit's number in the file: a reader may keep what it makes of
        // a unit by it.
        std::uint32_t number = 0;
    };
    // A place as Place has it, without the line and the outline, its texts
    // views into the file's bytes.
    struct View {
        Unit unit;
        UnitType type = UnitType::Kula;
        Unit municipality;
        Unit county;
        std::uint64_t areaM2 = 0;
        double AreaKm2() const { return static_cast<double>(areaM2) / 1e6; }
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

    MapFile() = default;  // of no places

    // The map file in `bytes`. Checks the sections' sizes and the index's;
    // a place is checked when it is read. Throws EMapFile (Damaged).
    static MapFile Decode(std::string bytes);
    // The map file `path` (a UTF-8 name), mapped into memory: only the bytes
    // asked for are read from the disk. Throws EMapFile: Missing when there
    // is no such file, Unreadable when it cannot be read (the program's I/O
    // error text), Damaged as Decode.
    static MapFile Read(const std::string& path);

    std::size_t Size() const { return places_; }

    // Puts the place of a catalogue line (as the file holds it) into `place`,
    // the first of several with the same line; false when there is none.
    // Lists keep the memory they had, so that a place filled again and again
    // takes none after the first few. Throws EMapFile (Damaged) when the
    // bytes of the places it looks at are.
    bool Find(std::string_view line, View& place) const;

    // The place numbered `number` (below Size()), as Find. Throws EMapFile
    // (Damaged).
    void At(std::size_t number, View& place) const;

private:
    // Takes the sections apart; the bytes are those of `held` or `mapped`.
    MapFile(std::unique_ptr<const std::string> held, os::MappedBytes mapped);
    friend PlaceMap Decode(MapFile file, Outlines outlines);

    // Where the place `number`'s record begins in the places section.
    std::size_t PlaceStart(std::size_t number) const;
    // Whether the line of the place whose record begins at `start` is
    // `line`. `place` gets the fields the line is made of; `rest` is where
    // the record goes on.
    bool LineIs(std::size_t start, std::string_view line, View& place, std::size_t& rest) const;
    Unit UnitOf(std::uint64_t numberPlusOne) const;

    // Where the views point: they stay put when this moves.
    std::unique_ptr<const std::string> held_;
    os::MappedBytes mapped_;
    std::string_view placesSection_, index_, outlines_;
    std::uint32_t units_ = 0, places_ = 0, slots_ = 0;
};

// The map in a file's bytes; with Outlines::Skip the places and counties come
// without outlines, and the outlines section is not read. Checks all of it,
// the index included. Throws EMapFile (Damaged) when the bytes are not a map
// file of this version. Never reads beyond the bytes, and the memory it takes
// is bounded by their number.
PlaceMap DecodeMap(std::string_view bytes, Outlines outlines = Outlines::Read);

// Reads and decodes the map file `path` (a UTF-8 name). Throws EMapFile as
// MapFile::Read, Damaged as DecodeMap.
PlaceMap ReadMapFile(const std::string& path, Outlines outlines = Outlines::Read);

}  // namespace pindora::map
