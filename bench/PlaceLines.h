// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

// Catalogue lines like "Kooli tn 12, Aabra k\xfcla, R\xf5uge vald, V\xf5ru maakond"
// (Windows-1257, each ended by CR LF) from a seed: the same lines on any
// machine. Most street names hold "kooli", so that "maakond kooli zzqq" finds
// its first two words in almost every line and its third in none.
namespace pindora::bench {

// A small generator with a fixed algorithm (the standard distributions differ
// between libraries; this does not).
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed * 0x9e3779b97f4a7c15u + 1) {}
    std::uint32_t Below(std::uint32_t n) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<std::uint32_t>((state_ >> 32) % n);
    }
    template <typename T, std::size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Below(N)];
    }

private:
    std::uint64_t state_;
};

class PlaceLines {
public:
    explicit PlaceLines(std::uint64_t seed) : random_(seed) {}

    // "<street> <number>, <town> linn, <county> maakond"
    std::string TownLine();
    // "<street> <number>, <village> k\xfcla, <parish> vald, <county> maakond"
    std::string RuralLine();

    // Whole lines of one kind until they hold at least `bytes`.
    std::string Lines(std::uint64_t bytes, bool towns);

private:
    std::string Name();
    std::string Street();

    Random random_;
};

}  // namespace pindora::bench
