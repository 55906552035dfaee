// SPDX-License-Identifier: MIT
#include "search/WordFinder.h"

#include <algorithm>
#include <array>
#include <utility>

namespace pindora {
namespace {

// How many of 10,000 bytes of catalogue text fold to each byte: Estonian place
// names, blanks, commas, house numbers and line ends. Bytes not listed are
// taken as 1.
constexpr std::array<int, 256> kPer10000 = [] {
    std::array<int, 256> table{};
    table.fill(1);
    const std::pair<unsigned char, int> rows[] = {
        {' ', 1100}, {'a', 1100}, {'e', 700}, {'i', 700}, {'s', 550}, {'t', 500}, {'l', 500},
        {'u', 450},  {'n', 450},  {'k', 450}, {'o', 400}, {'d', 400}, {',', 400}, {'m', 350},
        {'r', 300},  {'v', 300},  {10, 300},  {'g', 150}, {'h', 150}, {'j', 150}, {'p', 150},
        {0xe4, 150}, {0xf5, 80},  {0xfc, 60}, {'-', 50},  {0xf6, 20}, {'b', 20},  {'.', 10},
        {'f', 5},    {'z', 3},    {'c', 3},   {0xf0, 3},  {0xfe, 2},
    };
    for (const auto& [byte, count] : rows) table[byte] = count;
    for (int digit = '0'; digit <= '9'; ++digit) table[digit] = 40;
    return table;
}();

// The other byte that folds to a folded byte, or the byte itself.
constexpr std::array<unsigned char, 256> kCapital = [] {
    std::array<unsigned char, 256> table{};
    for (int b = 0; b < 256; ++b) table[b] = static_cast<unsigned char>(b);
    for (int b = 0; b < 256; ++b) {
        const unsigned char folded = find::kFold[b];
        if (folded != b) table[folded] = static_cast<unsigned char>(b);
    }
    return table;
}();

}  // namespace

WordFinder::WordFinder(std::string_view word, bool caseSensitive, find::Kernel kernel)
    : word_(std::make_unique_for_overwrite<char[]>(word.size())), kernel_(kernel) {
    word.copy(word_.get(), word.size());
    needle_.word = word_.get();
    needle_.size = word.size();
    needle_.fold = caseSensitive ? nullptr : find::kFold.data();
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(word[at]); };
    const auto count = [&](std::size_t at) { return kPer10000[find::kFold[byte(at)]]; };

    // The least common byte, then the least common other one (a different
    // byte value where there is one, as a repeated byte tells little more).
    std::size_t first = 0;
    for (std::size_t at = 1; at < word.size(); ++at)
        if (count(at) < count(first)) first = at;
    const auto rank = [&](std::size_t at) { return std::pair(byte(at) == byte(first), count(at)); };
    std::size_t second = first;
    for (std::size_t at = 0; at < word.size(); ++at)
        if (at != first && (second == first || rank(at) < rank(second))) second = at;
    commonness_ = count(first) / 10000.0;
    if (second != first) commonness_ *= count(second) / 10000.0;

    needle_.at1 = std::min(first, second);
    needle_.at2 = std::max(first, second);
    // The bits in which a byte's capital differs from it (a capital lacks
    // them).
    const auto bits = [&](std::size_t at) {
        return static_cast<unsigned char>(caseSensitive ? 0 : byte(at) ^ kCapital[byte(at)]);
    };
    needle_.bits1 = bits(needle_.at1);
    needle_.bits2 = bits(needle_.at2);
}

}  // namespace pindora
