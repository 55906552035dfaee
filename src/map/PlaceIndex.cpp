// SPDX-License-Identifier: MIT
#include "map/PlaceIndex.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <string>

namespace pindora::map {
namespace {

// A line's hash, of all its bytes, so that lines that share a long
// beginning (a village's name in many municipalities) do not pile up on one
// slot.
std::uint64_t HashOf(std::string_view line) { return std::hash<std::string_view>{}(line); }

}  // namespace

PlaceIndex PlaceIndex::Decode(std::string bytes) {
    const std::uint64_t size = bytes.size();
    return PlaceIndex(std::move(bytes), size);
}

PlaceIndex PlaceIndex::Read(const std::string& path) {
    std::uint64_t size = 0;
    std::string bytes = bytes::ReadFileBytes(path, Outlines::Skip, size);
    return PlaceIndex(std::move(bytes), size);
}

PlaceIndex::PlaceIndex(std::string bytes, std::uint64_t fileSize)
    : bytes_(std::make_unique<const std::string>(std::move(bytes))),
      records_(bytes::ReadRecords(bytes::Split(*bytes_, fileSize).places)) {
    // At most half full, so that a search for a line not there ends soon.
    slots_.assign(std::bit_ceil(2 * records_.places.size() + 1), 0);
    const std::size_t mask = slots_.size() - 1;
    std::string line;  // each place's, in turn
    for (std::size_t i = 0; i < records_.places.size(); ++i) {
        line.clear();
        for (const std::string_view piece : records_.LinePieces(records_.places[i])) line += piece;
        for (std::size_t slot = HashOf(line) & mask;; slot = (slot + 1) & mask) {
            if (slots_[slot] == 0) {
                slots_[slot] = static_cast<std::uint32_t>(i + 1);
                break;
            }
            // A second place of the same line is never found.
            if (LineIs(records_.places[slots_[slot] - 1], line)) break;
        }
    }
}

bool PlaceIndex::LineIs(const bytes::PlaceRecord& place, std::string_view line) const {
    for (const std::string_view piece : records_.LinePieces(place)) {
        if (!line.starts_with(piece)) return false;
        line.remove_prefix(piece.size());
    }
    return line.empty();
}

PlaceIndex::Unit PlaceIndex::UnitOf(std::uint32_t numberPlusOne) const {
    if (numberPlusOne == 0) return {};
    const bytes::UnitRecord& unit = records_.units[numberPlusOne - 1];
    return {unit.name, unit.code, numberPlusOne - 1};
}

bool PlaceIndex::Find(std::string_view line, View& view) const {
    if (slots_.empty()) return false;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = HashOf(line) & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
        const bytes::PlaceRecord& place = records_.places[slots_[slot] - 1];
        if (!LineIs(place, line)) continue;
        view.unit = UnitOf(place.unit + 1);
        view.type = place.type;
        view.municipality = UnitOf(place.municipality);
        view.county = UnitOf(place.county);
        view.areaKm2 = static_cast<double>(place.areaM2) / 1e6;
        view.point = place.point;
        view.former.clear();
        view.successors.clear();
        for (std::uint32_t i = 0; i < place.formerCount; ++i)
            view.former.push_back(UnitOf(records_.lists[place.former + i] + 1));
        for (std::uint32_t i = 0; i < place.successorCount; ++i)
            view.successors.push_back(UnitOf(records_.lists[place.successors + i] + 1));
        view.ended = place.ended;
        view.asOf = place.asOf;
        view.earlier.clear();
        for (std::uint32_t i = 0; i < place.earlierCount; ++i) {
            const bytes::EarlierRecord& earlier = records_.earlier[place.earlier + i];
            view.earlier.push_back(
                {earlier.date, UnitOf(earlier.name), UnitOf(earlier.municipality)});
        }
        return true;
    }
    return false;
}

}  // namespace pindora::map
