// SPDX-License-Identifier: MIT
#include "map/PlaceIndex.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace pindora::map {
namespace {

// A line's hash, of its first 16 bytes and its length, which tell most
// lines apart (the rest is mostly municipality and county, which many share):
// a line made of pieces hashes as the whole line, and a long one costs no
// more than a short one.
std::uint64_t HashOf(const std::array<std::string_view, 5>& pieces) {
    char head[16] = {};
    std::size_t size = 0;
    for (const std::string_view piece : pieces) {
        // (An unused piece has no bytes at all, not even an address to copy none from.)
        if (size < sizeof head && !piece.empty())
            std::memcpy(head + size, piece.data(), std::min(piece.size(), sizeof head - size));
        size += piece.size();
    }
    std::uint64_t a, b;
    std::memcpy(&a, head, 8);
    std::memcpy(&b, head + 8, 8);
    std::uint64_t hash = (a ^ size) * 0x9e3779b97f4a7c15u;
    hash = (hash ^ (hash >> 29) ^ b) * 0xbf58476d1ce4e5b9u;
    return hash ^ (hash >> 32);
}

std::uint64_t HashOf(std::string_view line) {
    return HashOf(std::array<std::string_view, 5>{line});
}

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
    for (std::size_t i = 0; i < records_.places.size(); ++i) {
        const auto pieces = records_.LinePieces(records_.places[i]);
        for (std::size_t slot = HashOf(pieces) & mask;; slot = (slot + 1) & mask) {
            if (slots_[slot] == 0) {
                slots_[slot] = static_cast<std::uint32_t>(i + 1);
                break;
            }
            // A second place of the same line is never found.
            const bytes::PlaceRecord& other = records_.places[slots_[slot] - 1];
            std::string line;
            for (const std::string_view piece : pieces) line += piece;
            if (LineIs(other, line)) break;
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

std::optional<PlaceIndex::View> PlaceIndex::Find(std::string_view line) const {
    if (slots_.empty()) return std::nullopt;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = HashOf(line) & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
        const bytes::PlaceRecord& place = records_.places[slots_[slot] - 1];
        if (!LineIs(place, line)) continue;
        View view;
        view.unit = UnitOf(place.unit + 1);
        view.type = place.type;
        view.municipality = UnitOf(place.municipality);
        view.county = UnitOf(place.county);
        view.areaKm2 = static_cast<double>(place.areaM2) / 1e6;
        view.point = place.point;
        for (std::uint32_t i = 0; i < place.formerCount; ++i)
            view.former.push_back(UnitOf(records_.lists[place.former + i] + 1));
        for (std::uint32_t i = 0; i < place.successorCount; ++i)
            view.successors.push_back(UnitOf(records_.lists[place.successors + i] + 1));
        view.ended = place.ended;
        return view;
    }
    return std::nullopt;
}

}  // namespace pindora::map
