// SPDX-License-Identifier: MIT
#include "map/PlaceIndex.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <string>

namespace pindora::map {
namespace {

// A line's hash, of all its bytes, eight at a time: a line made of pieces
// hashes as the whole line. (Lines that share a long beginning, as a village's
// name with many municipalities, must not all fall on one slot.)
class LineHash {
public:
    void Add(std::string_view piece) {
        while (!piece.empty()) {
            const std::size_t take = std::min(piece.size(), sizeof word_ - held_);
            std::memcpy(word_ + held_, piece.data(), take);
            held_ += take;
            piece.remove_prefix(take);
            if (held_ == sizeof word_) Mix();
        }
    }
    std::uint64_t Value() {
        const std::uint64_t size = total_ + held_;
        if (held_ > 0) {
            std::memset(word_ + held_, 0, sizeof word_ - held_);
            Mix();
        }
        std::uint64_t hash = (hash_ ^ size) * 0xbf58476d1ce4e5b9u;
        return hash ^ (hash >> 31);
    }

private:
    void Mix() {
        std::uint64_t word;
        std::memcpy(&word, word_, sizeof word);
        hash_ = (hash_ ^ word) * 0x9e3779b97f4a7c15u;
        hash_ ^= hash_ >> 32;
        total_ += held_;
        held_ = 0;
    }

    char word_[8] = {};
    std::size_t held_ = 0;
    std::uint64_t total_ = 0;
    std::uint64_t hash_ = 0;
};

std::uint64_t HashOf(const std::array<std::string_view, 5>& pieces) {
    LineHash hash;
    for (const std::string_view piece : pieces) hash.Add(piece);
    return hash.Value();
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
        std::optional<std::string> line;  // made when a slot is taken
        for (std::size_t slot = HashOf(pieces) & mask;; slot = (slot + 1) & mask) {
            if (slots_[slot] == 0) {
                slots_[slot] = static_cast<std::uint32_t>(i + 1);
                break;
            }
            // A second place of the same line is never found.
            if (!line) {
                line.emplace();
                for (const std::string_view piece : pieces) *line += piece;
            }
            if (LineIs(records_.places[slots_[slot] - 1], *line)) break;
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
