// SPDX-License-Identifier: MIT
#pragma once

// The loop of the finders, written once over the vector width. Included by
// FindKernels.cpp for the plain and SSE2 loops and by FindAvx2.cpp, which is
// compiled for AVX2: everything here has internal linkage, so each file keeps
// its own copy compiled for its own processor, and no function compiled for
// AVX2 can stand in for one that runs anywhere.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "search/FindKernels.h"

namespace pindora::find {
namespace {

// Whether the whole word stands at `text`, which has at least needle.size
// bytes.
inline bool WordAt(const Needle& needle, const char* text) {
    if (!needle.fold) return std::memcmp(text, needle.word, needle.size) == 0;
    for (std::size_t k = 0; k < needle.size; ++k)
        if (needle.fold[static_cast<unsigned char>(text[k])] !=
            static_cast<unsigned char>(needle.word[k]))
            return false;
    return true;
}

// One start at a time: the loop every wider one ends with.
inline const char* PlainLoop(const Needle& needle, const char* begin, const char* end) {
    if (static_cast<std::size_t>(end - begin) < needle.size) return nullptr;
    const auto small1 = static_cast<unsigned char>(needle.word[needle.at1]);
    const auto small2 = static_cast<unsigned char>(needle.word[needle.at2]);
    const char* last = end - needle.size;
    // Precondition: start + size <= end, so the word's bytes at start lie
    // within [begin, end).
    for (const char* start = begin; start <= last; ++start) {
        assert(start + needle.size <= end);
        const auto b1 = static_cast<unsigned char>(start[needle.at1]);
        const auto b2 = static_cast<unsigned char>(start[needle.at2]);
        if (((b1 | needle.bits1) == small1 ||
             (needle.marks && (b1 | needle.markedBits1) == needle.marked1)) &&
            ((b2 | needle.bits2) == small2 ||
             (needle.marks && (b2 | needle.markedBits2) == needle.marked2)) &&
            WordAt(needle, start))
            return start;
    }
    return nullptr;
}

// The first start among the set bits of `mask` (bit i: start + i) where the
// word stands.
inline const char* Verify(const Needle& needle, const char* start, std::uint64_t mask) {
    while (mask != 0) {
        const char* at = start + __builtin_ctzll(mask);
        if (WordAt(needle, at)) return at;
        mask &= mask - 1;
    }
    return nullptr;
}

#if defined(__x86_64__)

// A vector width: `kStarts` starts looked at in one step, and `Pass`, the
// mask of those starts where both chosen bytes pass (bit i for the start i
// places on), from the bytes at the first chosen place and at the second.
// A byte passes where it equals the word's byte once the bits are set in it,
// or, with `kMarks`, the marked byte once the marked bits are set.
// `Narrower` ends the loop where fewer than kStarts starts are left.

// 16 starts in one 128-bit register.
template <bool kMarks>
struct Sse2 {
    static constexpr std::size_t kStarts = 16;

    explicit Sse2(const Needle& needle)
        : small1(_mm_set1_epi8(needle.word[needle.at1])),
          small2(_mm_set1_epi8(needle.word[needle.at2])),
          bits1(_mm_set1_epi8(static_cast<char>(needle.bits1))),
          bits2(_mm_set1_epi8(static_cast<char>(needle.bits2))),
          marked1(_mm_set1_epi8(static_cast<char>(needle.marked1))),
          marked2(_mm_set1_epi8(static_cast<char>(needle.marked2))),
          markedBits1(_mm_set1_epi8(static_cast<char>(needle.markedBits1))),
          markedBits2(_mm_set1_epi8(static_cast<char>(needle.markedBits2))) {}

    std::uint64_t Pass(const char* at1, const char* at2) const {
        const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at1));
        const __m128i b2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at2));
        __m128i pass1 = _mm_cmpeq_epi8(_mm_or_si128(b1, bits1), small1);
        __m128i pass2 = _mm_cmpeq_epi8(_mm_or_si128(b2, bits2), small2);
        if constexpr (kMarks) {
            pass1 = _mm_or_si128(pass1, _mm_cmpeq_epi8(_mm_or_si128(b1, markedBits1), marked1));
            pass2 = _mm_or_si128(pass2, _mm_cmpeq_epi8(_mm_or_si128(b2, markedBits2), marked2));
        }
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(pass1, pass2)));
    }

    static const char* Narrower(const Needle& needle, const char* begin, const char* end) {
        return PlainLoop(needle, begin, end);
    }

    __m128i small1, small2, bits1, bits2, marked1, marked2, markedBits1, markedBits2;
};

#if defined(__AVX2__)
// 64 starts in two 256-bit registers, tested together before the masks are
// taken, as most steps find nothing.
template <bool kMarks>
struct Avx2 {
    static constexpr std::size_t kStarts = 64;

    explicit Avx2(const Needle& needle)
        : small1(_mm256_set1_epi8(needle.word[needle.at1])),
          small2(_mm256_set1_epi8(needle.word[needle.at2])),
          bits1(_mm256_set1_epi8(static_cast<char>(needle.bits1))),
          bits2(_mm256_set1_epi8(static_cast<char>(needle.bits2))),
          marked1(_mm256_set1_epi8(static_cast<char>(needle.marked1))),
          marked2(_mm256_set1_epi8(static_cast<char>(needle.marked2))),
          markedBits1(_mm256_set1_epi8(static_cast<char>(needle.markedBits1))),
          markedBits2(_mm256_set1_epi8(static_cast<char>(needle.markedBits2))) {}

    std::uint64_t Pass(const char* at1, const char* at2) const {
        const __m256i low = Pass32(at1, at2);
        const __m256i high = Pass32(at1 + 32, at2 + 32);
        const __m256i any = _mm256_or_si256(low, high);
        if (_mm256_testz_si256(any, any)) return 0;
        return static_cast<std::uint32_t>(_mm256_movemask_epi8(low)) |
               std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32;
    }

    static const char* Narrower(const Needle& needle, const char* begin, const char* end);

    __m256i Pass32(const char* at1, const char* at2) const {
        const __m256i b1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at1));
        const __m256i b2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at2));
        __m256i pass1 = _mm256_cmpeq_epi8(_mm256_or_si256(b1, bits1), small1);
        __m256i pass2 = _mm256_cmpeq_epi8(_mm256_or_si256(b2, bits2), small2);
        if constexpr (kMarks) {
            pass1 = _mm256_or_si256(pass1,
                                    _mm256_cmpeq_epi8(_mm256_or_si256(b1, markedBits1), marked1));
            pass2 = _mm256_or_si256(pass2,
                                    _mm256_cmpeq_epi8(_mm256_or_si256(b2, markedBits2), marked2));
        }
        return _mm256_and_si256(pass1, pass2);
    }

    __m256i small1, small2, bits1, bits2, marked1, marked2, markedBits1, markedBits2;
};
#endif

// Every kernel looks at the places where the word could start and keeps those
// where both chosen bytes pass at their distance; only there is the whole word
// compared.
template <class Vector>
const char* VectorLoop(const Needle& needle, const char* begin, const char* end) {
    assert(needle.size > 0 && needle.at1 <= needle.at2 && needle.at2 < needle.size);
    const Vector vector(needle);
    const char* start = begin;
    // Precondition of a step: the kStarts starts and the word after the last
    // of them fit, start + kStarts - 1 + size <= end; so both loads, kStarts
    // bytes from start + at1 and from start + at2 (at1 <= at2 < size), lie
    // within [begin, end).
    while (static_cast<std::size_t>(end - start) >= needle.size + Vector::kStarts - 1) {
        assert(start + needle.at2 + Vector::kStarts <= end);
        if (const std::uint64_t mask = vector.Pass(start + needle.at1, start + needle.at2))
            if (const char* at = Verify(needle, start, mask)) return at;
        start += Vector::kStarts;
    }
    return Vector::Narrower(needle, start, end);
}

#if defined(__AVX2__)
template <bool kMarks>
const char* Avx2<kMarks>::Narrower(const Needle& needle, const char* begin, const char* end) {
    return VectorLoop<Sse2<kMarks>>(needle, begin, end);
}
#endif

// The loop of a width for the needle: the test for marked forms is compiled
// in only where the needle asks for it, so that a search where marks count
// runs as it would without it.
template <template <bool> class Vector>
const char* VectorFind(const Needle& needle, const char* begin, const char* end) {
    return needle.marks ? VectorLoop<Vector<true>>(needle, begin, end)
                        : VectorLoop<Vector<false>>(needle, begin, end);
}

#endif  // __x86_64__

}  // namespace
}  // namespace pindora::find
