// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "Converts/BaseLetter.h"
#include "Converts/CaseFold.h"

namespace pindora {

using FoldTable = std::array<unsigned char, 256>;

namespace fold {

template <typename Map>
constexpr FoldTable TableOf(Map map) {
    FoldTable table{};
    for (int b = 0; b < 256; ++b) table[b] = map(static_cast<unsigned char>(b));
    return table;
}

inline constexpr FoldTable kAsIs = TableOf([](unsigned char c) { return c; });
inline constexpr FoldTable kCase = TableOf(FoldByte);
inline constexpr FoldTable kMarks = TableOf(BaseLetter);
// The case rule, then the marks; the capitals with a stroke, which the case
// rule leaves alone (Ø), then fold with their base letter.
inline constexpr FoldTable kCaseAndMarks =
    TableOf([](unsigned char c) { return FoldByte(BaseLetter(FoldByte(c))); });

}  // namespace fold

// How the query words and a catalogue line are compared: byte for byte, or
// with each byte put through a fold table first (the words when they are made,
// the line when it is compared). Letter case is ignored unless it counts
// (FoldCase). The second search also ignores marks (BaseLetter), after the
// case rule: with case ignored, Õ, õ, O and o are one letter; with case
// counting, Õ is O but not o.
struct Folding {
    bool caseSensitive = false;
    bool marksIgnored = false;

    const FoldTable& Table() const {
        if (marksIgnored) return caseSensitive ? fold::kMarks : fold::kCaseAndMarks;
        return caseSensitive ? fold::kAsIs : fold::kCase;
    }
    // True where every byte stays itself, so that bytes compare as they are.
    bool ByteForByte() const { return caseSensitive && !marksIgnored; }
};

// `text` put through the folding's table, into a buffer the caller keeps, so
// that folding line after line allocates nothing once it has grown.
void FoldInto(std::string_view text, const Folding& folding, std::string& out);

}  // namespace pindora
