// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "map/MapFile.h"
#include "map/PlaceMap.h"

// The reading of the map file's bytes that MapFile.cpp and PlaceIndex.cpp
// share (the format: MapFile.h). Not for the rest of the program.
namespace pindora::map::bytes {

// A point lies within these, in millionths of a degree.
inline constexpr std::int64_t kMaxLon = 180'000'000;
inline constexpr std::int64_t kMaxLat = 90'000'000;
// The largest area, in square metres: 100 million km², within which a double
// of square kilometres holds every square metre exactly.
inline constexpr std::uint64_t kMaxAreaM2 = 100'000'000'000'000;

[[noreturn]] void Damaged(const std::string& what);

// The bytes of a file or a section, read from the front; every read checks
// that the bytes are there.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t Left() const { return bytes_.size() - at_; }
    std::size_t Done() const { return at_; }

    std::uint8_t Byte(const char* what) {
        if (at_ == bytes_.size()) Damaged(std::string(what) + " is cut short");
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }
    std::uint64_t Varint(const char* what) {
        std::uint64_t value = 0;
        for (int shift = 0;; shift += 7) {
            const std::uint8_t b = Byte(what);
            if (shift == 63 && b > 1) Damaged(std::string(what) + " is too large");
            value |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if ((b & 0x80) == 0) return value;
        }
    }
    std::int64_t Signed(const char* what) {
        const std::uint64_t v = Varint(what);
        return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
    }
    // A number of things that each take at least one more byte.
    std::size_t Count(const char* what) {
        const std::uint64_t count = Varint(what);
        if (count > Left()) Damaged(std::string(what) + " counts more than the bytes left");
        return static_cast<std::size_t>(count);
    }
    std::uint32_t Number(std::size_t limit, const char* what) {
        const std::uint64_t number = Varint(what);
        if (number >= limit) Damaged(std::string(what) + " is beyond its table");
        return static_cast<std::uint32_t>(number);
    }
    std::string_view Text(const char* what) {
        const std::size_t size = Count(what);
        const std::string_view text = bytes_.substr(at_, size);
        at_ += size;
        return text;
    }
    Reader Section(const char* what) { return Reader(Text(what)); }
    void End(const char* what) {
        if (Left() != 0)
            Damaged(std::string(what) + " is followed by bytes that belong to nothing");
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// The two sections of a map file whose first bytes are `bytes` and whose
// length is `fileSize`: the places, which the bytes hold, and the outlines
// when they hold those too.
struct Sections {
    std::string_view places;
    std::optional<std::string_view> outlines;
};
Sections Split(std::string_view bytes, std::uint64_t fileSize);

// The bytes of the map file `path`: all of them, or with Outlines::Skip those
// up to the outlines section, and the file's length.
std::string ReadFileBytes(const std::string& path, Outlines outlines, std::uint64_t& fileSize);

// The places section as it is, its texts views into its bytes; every number
// checked against its table.
struct PlaceRecord {           // the widest fields first: thousands of them are held
    std::string_view written;  // the line, of form 0
    std::uint64_t areaM2 = 0;
    GeoPoint point;
    std::uint32_t unit = 0;                     // in Records::units
    std::uint32_t municipality = 0;             // number + 1, 0 for none
    std::uint32_t county = 0;                   // number + 1, 0 for none
    std::uint32_t former = 0, formerCount = 0;  // in Records::lists
    std::uint32_t successors = 0, successorCount = 0;
    std::string_view asOf;
    std::uint32_t earlier = 0, earlierCount = 0;  // in Records::earlier
    std::uint8_t form = 0;                        // how the line is made (MapFile.h)
    UnitType type = UnitType::Kula;
    bool ended = false;
};

struct EarlierRecord {
    std::string_view date;
    std::uint32_t name = 0;          // number + 1, 0 for none
    std::uint32_t municipality = 0;  // number + 1, 0 for none
};

struct UnitRecord {
    std::string_view name;
    std::string_view code;
};

struct Records {
    std::vector<UnitRecord> units;
    std::vector<std::uint32_t> counties;
    std::vector<PlaceRecord> places;
    std::vector<std::uint32_t> lists;
    std::vector<EarlierRecord> earlier;

    // The pieces the place's line is made of, one after the other; those
    // beyond the line's are empty.
    std::array<std::string_view, 5> LinePieces(const PlaceRecord& place) const;
};

Records ReadRecords(std::string_view placesSection);

// The forms of a line.
enum class LineForm : std::uint8_t { Written = 0, UnitCounty = 1, UnitMunicipalityCounty = 2 };

}  // namespace pindora::map::bytes
