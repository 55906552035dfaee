// SPDX-License-Identifier: MIT
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The map file, Kaart.dat, beside the catalogue: the PlaceMap (PlaceMap.h) in
// a compact binary form, and how its numbers are written. The reader
// (MapFile.h) and the writer (MapWriter.h) both keep to this header. All
// numbers are unsigned LEB128 varints (7 bits a byte, low bits first, at most
// 10 bytes) unless said otherwise; a signed one is zigzag-coded first (0, -1,
// 1, -2, ... as 0, 1, 2, 3, ...). A string is its length and then its bytes
// (Windows-1257, like the catalogue).
//
//   magic            the 14 bytes "PINDORA-KAART" and 26
//   version          3
//   sizes            the bytes of the places, the index and the outlines
//                    sections, which follow in this order and end the file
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
//   index section, in 4-byte little-endian numbers, so that a reader finds a
//   place by its line without reading the others:
//     counts         of the units, of the places and of the slots
//     units          where each unit's name begins in the places section
//     places         where each place's form byte is in the places section
//     slots          a hash table of the lines: where the place's form byte
//                    is in the places section + 1 in the low 24 bits, the top
//                    8 bits of the line's hash in the high 8 (SlotTag); 0 for
//                    a free slot. Their count is a power of two, more than
//                    twice the places'. A
//                    line's place is in the slot of its hash (LineHash)
//                    modulo the count, or in the first one after it (round
//                    the end) that is not taken by another line; a free slot
//                    on the way says there is none. Of places that share a
//                    line, the first is in the table.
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
//                    the turn. An arc is its number as ArcNumbers writes it.
//                    The arcs one after the other, each arc's last point,
//                    which is the next one's first, taken once, go round the
//                    ring; the last arc ends where the first begins. The ring
//                    starts at the point numbered `turn` (from 0) on that way
//                    round.
//
// The sizes come first, so that a reader that needs only the places skips
// the outlines unread, and a reader that needs a few places reads the index
// and those places alone.
namespace pindora::map {

inline constexpr std::string_view kMapFileName = "Kaart.dat";

// The first bytes of every map file, and the version this program writes and
// reads.
inline constexpr std::string_view kMapMagic = "PINDORA-KAART\x1a";
inline constexpr int kMapVersion = 3;

// A map file larger than this is not read: the shipped one is about half a
// megabyte.
inline constexpr std::size_t kMaxMapFileSize = 16 << 20;

namespace format {

// A point lies within these, in millionths of a degree.
inline constexpr std::int64_t kMaxLon = 180'000'000;
inline constexpr std::int64_t kMaxLat = 90'000'000;
// The most grid steps a point may lie from the origin, and one point from the
// next: the whole globe at a step of 1.
inline constexpr std::int64_t kMaxSteps = 2 * kMaxLon;
// The largest area, in square metres: 100 million km², within which a double
// of square kilometres holds every square metre exactly.
inline constexpr std::uint64_t kMaxAreaM2 = 100'000'000'000'000;
// The outlines may repeat the arcs' points this many times over, all in all:
// a border is drawn by the two units beside it and by their municipalities,
// counties and former municipalities. This bounds what a few bytes that name
// one long arc many times can make a reader allocate.
inline constexpr std::uint64_t kUsesPerArcPoint = 16;

// The forms of a line.
enum class LineForm : std::uint8_t { Written = 0, UnitCounty = 1, UnitMunicipalityCounty = 2 };

// ---- The numbers --------------------------------------------------------------------------------

constexpr std::uint64_t Zigzag(std::int64_t v) {
    return static_cast<std::uint64_t>(v) << 1 ^ static_cast<std::uint64_t>(v >> 63);
}
constexpr std::int64_t Unzigzag(std::uint64_t v) {
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}
static_assert(Zigzag(0) == 0 && Zigzag(-1) == 1 && Zigzag(1) == 2 && Zigzag(-2) == 3);
static_assert(Unzigzag(Zigzag(INT64_MIN)) == INT64_MIN && Unzigzag(Zigzag(INT64_MAX)) == INT64_MAX);

inline void AppendVarint(std::string& out, std::uint64_t v) {
    for (; v >= 0x80; v >>= 7) out += static_cast<char>((v & 0x7f) | 0x80);
    out += static_cast<char>(v);
}

// The index's fixed-width numbers.
inline constexpr std::size_t kIndexNumber = 4;
inline void AppendIndexNumber(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i) & 0xff);
}
// The number at `at` of bytes that hold it.
inline std::uint32_t IndexNumber(const char* at) {
    unsigned char b[4];
    std::memcpy(b, at, 4);
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
           std::uint32_t{b[3]} << 24;
}

// ---- The index of the lines ---------------------------------------------------------------------

// The line's hash, fixed by the format, the same on every system: its bytes
// eight at a time as little-endian numbers (the last ones filled up with
// zeros), each mixed into the hash by a multiplication whose high bits are
// folded down, after the length.
constexpr std::uint64_t LineHash(std::string_view line) {
    constexpr std::uint64_t kOdd = 0x9e3779b97f4a7c15u;
    const auto mix = [](std::uint64_t h) {
        h *= 0xbf58476d1ce4e5b9u;
        return h ^ h >> 31;
    };
    const auto byte = [line](std::size_t at, int shift) {
        return std::uint64_t{static_cast<unsigned char>(line[at])} << shift;
    };
    std::uint64_t hash = mix(kOdd ^ line.size());
    std::size_t at = 0;
    for (; at + 8 <= line.size(); at += 8) {
        std::uint64_t word = 0;
        if (!std::is_constant_evaluated() && std::endian::native == std::endian::little)
            std::memcpy(&word, line.data() + at, 8);  // one load
        else
            for (int i = 0; i < 8; ++i) word |= byte(at + i, 8 * i);
        hash = mix(hash ^ word);
    }
    if (at < line.size()) {
        std::uint64_t word = 0;
        for (int shift = 0; at < line.size(); ++at, shift += 8) word |= byte(at, shift);
        hash = mix(hash ^ word);
    }
    return mix(hash);
}
static_assert(LineHash("") != LineHash(std::string_view("\0", 1)) &&
              LineHash("abcdefgh") != LineHash("abcdefgi"));
// The number of slots for `places` places: at most half of them taken, so
// that a search for a line not there ends soon.
constexpr std::size_t SlotCount(std::size_t places) { return std::bit_ceil(2 * places + 1); }

// A taken slot holds its place + 1 in its low 24 bits (the place's number in
// a PlaceMap, where its record begins in the file) and the top 8 bits of its
// line's hash above them, so that a search passes the places of other lines
// mostly without reading them. A map of 2^24 - 1 places or more has no table.
inline constexpr int kSlotPlaceBits = 24;
inline constexpr std::uint32_t kSlotPlace = (std::uint32_t{1} << kSlotPlaceBits) - 1;
constexpr std::uint32_t SlotTag(std::uint64_t hash) {
    return static_cast<std::uint32_t>(hash >> 56) << kSlotPlaceBits;
}

// The slot the file stores for a slot of a PlaceMap's table (LineSlots): the
// same tag, and in place of the place's number where its record begins in the
// places section, placeStarts[place], + 1.
template <typename Starts>
constexpr std::uint32_t StoredSlot(std::uint32_t slot, const Starts& placeStarts) {
    return slot == 0 ? 0
                     : (slot & ~kSlotPlace) |
                           static_cast<std::uint32_t>(placeStarts[(slot & kSlotPlace) - 1] + 1);
}

// The place of `line` in a table of `count` slots (a power of two), each read
// by slotAt(i), whose places' lines `is(place, line)` compares: the place
// (the slot's low bits less 1), or -1 when there is none.
template <typename SlotAt, typename Is>
std::int64_t FindSlot(std::size_t count, SlotAt slotAt, Is is, std::string_view line) {
    const std::size_t mask = count - 1;
    const std::uint64_t hash = LineHash(line);
    const std::uint32_t tag = SlotTag(hash);
    for (std::size_t slot = hash & mask, probes = 0; probes < count;
         slot = (slot + 1) & mask, ++probes) {
        const std::uint32_t taken = slotAt(slot);
        if (taken == 0) return -1;
        if ((taken & ~kSlotPlace) == tag && (taken & kSlotPlace) != 0 &&
            is((taken & kSlotPlace) - 1, line))
            return (taken & kSlotPlace) - 1;
    }
    return -1;
}

// The slots of places whose lines lineOf(i) gives, fewer than kSlotPlace.
template <typename LineOf>
std::vector<std::uint32_t> MakeSlots(std::size_t places, LineOf lineOf) {
    if (places >= kSlotPlace) throw std::length_error("too many places for a table of lines");
    std::vector<std::uint32_t> table(SlotCount(places), 0);
    const std::size_t mask = table.size() - 1;
    for (std::size_t i = 0; i < places; ++i) {
        const std::string_view line = lineOf(i);
        const std::uint64_t hash = LineHash(line);
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            if (table[slot] == 0) {
                table[slot] = SlotTag(hash) | static_cast<std::uint32_t>(i + 1);
                break;
            }
            // A later place of the same line.
            if (lineOf((table[slot] & kSlotPlace) - 1) == line) break;
        }
    }
    return table;
}

// ---- The arcs of the outlines -------------------------------------------------------------------

// An outline's arc is written as its number's difference from the number
// expected (signed) times 2, plus 1 when the ring runs through it backwards.
// The number expected is the one after the arc before in the section when
// that went forwards, the one before it when backwards, 0 at first. A ring's
// new arcs are numbered in its order, and a border it shares with a ring
// before runs through that one's arcs backwards, so most differences are 0.
class ArcNumbers {
public:
    // The number written for an arc (~n is arc n backwards).
    std::uint64_t Write(std::int64_t ref) {
        const bool backwards = ref < 0;
        const std::int64_t number = backwards ? ~ref : ref;
        const std::int64_t miss = number - Next(number, backwards);
        return Zigzag(miss) << 1 | (backwards ? 1 : 0);
    }
    // The arc of a number read (~n backwards), or false when it is beyond
    // `arcs`.
    bool Read(std::uint64_t written, std::size_t arcs, std::int64_t& ref) {
        const bool backwards = (written & 1) != 0;
        const std::int64_t miss = Unzigzag(written >> 1);
        const std::int64_t number = expected_ + miss;  // no overflow: |expected_| <= arcs + 1
        if (number < 0 || static_cast<std::uint64_t>(number) >= arcs) return false;
        Next(number, backwards);
        ref = backwards ? ~number : number;
        return true;
    }

private:
    // The number expected now; then the one expected after `number`.
    std::int64_t Next(std::int64_t number, bool backwards) {
        const std::int64_t expected = expected_;
        expected_ = backwards ? number - 1 : number + 1;
        return expected;
    }

    std::int64_t expected_ = 0;
};

}  // namespace format
}  // namespace pindora::map
