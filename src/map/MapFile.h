// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/Exception.h"
#include "map/PlaceMap.h"

// The map file, Kaart.dat, beside the catalogue: the PlaceMap in a compact
// binary form. All numbers are unsigned LEB128 varints (7 bits a byte, low
// bits first, at most 10 bytes) unless said otherwise; a signed one is
// zigzag-coded first (0, -1, 1, -2, ... as 0, 1, 2, 3, ...). A string is its
// length and then its bytes (Windows-1257, like the catalogue).
//
//   magic            the 14 bytes "PINDORA-KAART" and 26
//   version          2
//   places size      the bytes of the places section, which follows
//   places section:
//     units          count; each a name and an EHAK code (strings). Places
//                    and counties name units by their number in this table.
//     counties       count; each a unit number
//     places         count; each:
//       form         how the line is made: 0 written out (a string follows),
//                    1 "<unit>, <county>", 2 "<unit>, <municipality>, <county>"
//       unit         unit number
//       type         one byte, UnitType (0 küla ... 6 maakond)
//       municipality unit number + 1, 0 for none
//       county       unit number + 1, 0 for none
//       area         square metres, at most 10^14
//       point        longitude and latitude in millionths of a degree, signed
//       former       count; each a unit number
//       successors   count; each a unit number
//       ended        one byte, 0 or 1
//       as of        a string: the validity date ("2018-09-01") of the
//                    snapshot a line of a unit as it was then speaks of,
//                    empty for the others
//       earlier      count; each a date (string), then a name and a
//                    municipality (unit number + 1, 0 for none): what the
//                    unit was called and where it belonged on that date
//   outlines size    the bytes of the outlines section, which follows and ends
//                    the file
//   outlines section:
//     grid           origin longitude and latitude (signed) and the step of
//                    each (at least 1), in millionths of a degree: a point is
//                    origin + n * step
//     arcs           count; each a point count (at least 2) and each point's
//                    difference in grid steps (signed) from the point before,
//                    the last of the arc before for an arc's first point, the
//                    origin for the first arc's. Outlines share the arcs of
//                    their common borders, as TopoJSON does.
//     areas          the outline of each place, then of each county, in their
//                    order: a ring count, each ring an arc count, the arcs and
//                    the turn. An arc is its number's difference from the
//                    number expected (signed) times 2, plus 1 when the ring
//                    runs through it backwards; the number expected is the
//                    one after the arc before in the section when that went
//                    forwards, the one before it when backwards, 0 at first. The
//                    arcs one after the other, each arc's last point, which is
//                    the next one's first, taken once, go round the ring; the
//                    last arc ends where the first begins. The ring starts at
//                    the point numbered `turn` (from 0) on that way round.
//
// The places section comes first, so that a reader that needs only the
// places' details and points skips the outlines unread.
namespace pindora::map {

inline constexpr std::string_view kMapFileName = "Kaart.dat";

// The first bytes of every map file, and the version this program writes and
// reads.
inline constexpr std::string_view kMapMagic = "PINDORA-KAART\x1a";
inline constexpr int kMapVersion = 2;

// A map file larger than this is not read: the shipped one is about half a
// megabyte.
inline constexpr std::size_t kMaxMapFileSize = 16 << 20;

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

// The file's bytes for a map. The same map always gives the same bytes. Areas
// are kept to the square metre; every other value exactly. Throws Exception
// for a map the format cannot hold (a negative area, a point off the globe).
std::string EncodeMap(const PlaceMap& map);

// The map in a file's bytes; with Outlines::Skip the places and counties come
// without outlines, and the outlines section is not read. Throws EMapFile
// (Damaged) when the bytes are not a map file of this version. Never reads
// beyond the bytes, and the memory it takes is bounded by their number.
PlaceMap DecodeMap(std::string_view bytes, Outlines outlines = Outlines::Read);

// Reads and decodes the map file `path` (a UTF-8 name). Throws EMapFile:
// Missing when there is no such file, Unreadable when it cannot be read (the
// program's I/O error text), Damaged as DecodeMap.
PlaceMap ReadMapFile(const std::string& path, Outlines outlines = Outlines::Read);

}  // namespace pindora::map
