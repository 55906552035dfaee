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

// What the kernels look for in place of one byte of a folded word (the bits
// and marked bytes of the Needle), and how common the bytes are that pass.
struct ByteClass {
    unsigned char bits = 0;
    bool marks = false;
    unsigned char marked = 0, markedBits = 0;
    int per10000 = 1;

    constexpr bool Passes(int b, int w) const {
        return (b | bits) == w || (marks && (b | markedBits) == marked);
    }
};
using ByteClasses = std::array<ByteClass, 256>;

// The classes of a fold table: every byte that folds to a byte passes for it.
// A byte in the same half as the word's byte is its other case, which lacks
// the bits in which they differ (the bits). The marked forms of a letter below
// 128 lie from 128 up: `marked` holds every bit any of them has, and the
// marked bits those that not all of them have, so that each of them, and the
// few other bytes that lie between, pass.
constexpr ByteClasses ClassesOf(const FoldTable& table) {
    ByteClasses classes{};
    for (int w = 0; w < 256; ++w) {
        ByteClass& c = classes[w];
        int any = 0, all = 0xFF;
        for (int b = 0; b < 256; ++b) {
            if (b == w || table[b] != w) continue;
            if ((b ^ w) & 0x80) {
                c.marks = true;
                any |= b;
                all &= b;
            } else {
                c.bits |= static_cast<unsigned char>(b ^ w);
            }
        }
        // Without marked forms the second test repeats the first.
        c.marked = static_cast<unsigned char>(c.marks ? any : w);
        c.markedBits = static_cast<unsigned char>(c.marks ? any & ~all : c.bits);
        // The text's bytes that pass, counted in their folded form.
        c.per10000 = 0;
        for (int b = 0; b < 256; ++b)
            if (fold::kCase[b] == b && (c.Passes(b, w) || c.Passes(b & ~0x20, w)))
                c.per10000 += kPer10000[b];
    }
    return classes;
}

// Whether every byte that folds to a byte passes for it: what the kernels
// need to miss no place.
constexpr bool EveryFormPasses(const FoldTable& table, const ByteClasses& classes) {
    for (int b = 0; b < 256; ++b)
        if (!classes[table[b]].Passes(b, table[b])) return false;
    return true;
}

constexpr ByteClasses kAsIsClasses = ClassesOf(fold::kAsIs);
constexpr ByteClasses kCaseClasses = ClassesOf(fold::kCase);
constexpr ByteClasses kMarksClasses = ClassesOf(fold::kMarks);
constexpr ByteClasses kCaseAndMarksClasses = ClassesOf(fold::kCaseAndMarks);
static_assert(EveryFormPasses(fold::kAsIs, kAsIsClasses));
static_assert(EveryFormPasses(fold::kCase, kCaseClasses));
static_assert(EveryFormPasses(fold::kMarks, kMarksClasses));
static_assert(EveryFormPasses(fold::kCaseAndMarks, kCaseAndMarksClasses));

const ByteClasses& ClassesFor(const Folding& folding) {
    if (folding.marksIgnored) return folding.caseSensitive ? kMarksClasses : kCaseAndMarksClasses;
    return folding.caseSensitive ? kAsIsClasses : kCaseClasses;
}

}  // namespace

WordFinder::WordFinder(std::string_view word, const Folding& folding, find::Kernel kernel)
    : word_(std::make_unique_for_overwrite<char[]>(word.size())), kernel_(kernel) {
    word.copy(word_.get(), word.size());
    needle_.word = word_.get();
    needle_.size = word.size();
    needle_.fold = folding.ByteForByte() ? nullptr : folding.Table().data();
    const ByteClasses& classes = ClassesFor(folding);
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(word[at]); };
    const auto count = [&](std::size_t at) { return classes[byte(at)].per10000; };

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
    needle_.bits1 = classes[byte(needle_.at1)].bits;
    needle_.bits2 = classes[byte(needle_.at2)].bits;
    const ByteClass& class1 = classes[byte(needle_.at1)];
    const ByteClass& class2 = classes[byte(needle_.at2)];
    needle_.marks = class1.marks || class2.marks;
    needle_.marked1 = class1.marked;
    needle_.markedBits1 = class1.markedBits;
    needle_.marked2 = class2.marked;
    needle_.markedBits2 = class2.markedBits;
}

}  // namespace pindora
