// SPDX-License-Identifier: MIT
#include "search/FindKernels.h"

#include <bit>
#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace pindora::find {

// Every kernel looks at the places where the word could start and keeps those
// where both chosen bytes pass at their distance; only there is the whole word
// compared.

const char* FindPlain(const Needle& needle, const char* begin, const char* end) {
    const std::size_t size = needle.word.size();
    if (static_cast<std::size_t>(end - begin) < size) return nullptr;
    const auto small1 = static_cast<unsigned char>(needle.word[needle.at1]);
    const auto small2 = static_cast<unsigned char>(needle.word[needle.at2]);
    const char* last = end - size;
    for (const char* start = begin; start <= last; ++start) {
        if ((static_cast<unsigned char>(start[needle.at1]) | needle.bits1) == small1 &&
            (static_cast<unsigned char>(start[needle.at2]) | needle.bits2) == small2 &&
            needle.At(start))
            return start;
    }
    return nullptr;
}

#if defined(__x86_64__)

namespace {

// The first start among the set bits of `mask` where the word stands.
template <typename Mask>
inline const char* Verify(const Needle& needle, const char* start, Mask mask) {
    while (mask != 0) {
        const char* at = start + std::countr_zero(mask);
        if (needle.At(at)) return at;
        mask &= mask - 1;
    }
    return nullptr;
}

}  // namespace

const char* FindSse2(const Needle& needle, const char* begin, const char* end) {
    const std::size_t size = needle.word.size();
    const __m128i small1 = _mm_set1_epi8(needle.word[needle.at1]);
    const __m128i small2 = _mm_set1_epi8(needle.word[needle.at2]);
    const __m128i bits1 = _mm_set1_epi8(static_cast<char>(needle.bits1));
    const __m128i bits2 = _mm_set1_epi8(static_cast<char>(needle.bits2));
    const char* start = begin;
    // 16 starts at a time while they and the word after the last of them fit.
    while (static_cast<std::size_t>(end - start) >= size + 15) {
        const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(start + needle.at1));
        const __m128i b2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(start + needle.at2));
        const __m128i pass = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(b1, bits1), small1),
                                           _mm_cmpeq_epi8(_mm_or_si128(b2, bits2), small2));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(pass));
        if (mask != 0)
            if (const char* at = Verify(needle, start, mask)) return at;
        start += 16;
    }
    return FindPlain(needle, start, end);
}

namespace {

// The starts among the 32 from `start` where both chosen bytes pass.
__attribute__((target("avx2"))) inline __m256i Pass32(const Needle& needle, const char* start,
                                                      __m256i small1, __m256i bits1, __m256i small2,
                                                      __m256i bits2) {
    const __m256i b1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(start + needle.at1));
    const __m256i b2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(start + needle.at2));
    return _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(b1, bits1), small1),
                            _mm256_cmpeq_epi8(_mm256_or_si256(b2, bits2), small2));
}

}  // namespace

__attribute__((target("avx2"))) const char* FindAvx2(const Needle& needle, const char* begin,
                                                     const char* end) {
    const std::size_t size = needle.word.size();
    const __m256i small1 = _mm256_set1_epi8(needle.word[needle.at1]);
    const __m256i small2 = _mm256_set1_epi8(needle.word[needle.at2]);
    const __m256i bits1 = _mm256_set1_epi8(static_cast<char>(needle.bits1));
    const __m256i bits2 = _mm256_set1_epi8(static_cast<char>(needle.bits2));
    const char* start = begin;
    // 64 starts at a time while they and the word after the last of them fit.
    while (static_cast<std::size_t>(end - start) >= size + 63) {
        const __m256i low = Pass32(needle, start, small1, bits1, small2, bits2);
        const __m256i high = Pass32(needle, start + 32, small1, bits1, small2, bits2);
        const __m256i any = _mm256_or_si256(low, high);
        if (!_mm256_testz_si256(any, any)) {
            const std::uint64_t mask =
                static_cast<std::uint32_t>(_mm256_movemask_epi8(low)) |
                std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32;
            if (const char* at = Verify(needle, start, mask)) return at;
        }
        start += 64;
    }
    return FindSse2(needle, start, end);
}

Kernel BestKernel() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? FindAvx2 : FindSse2;
}

#else

Kernel BestKernel() { return FindPlain; }

#endif

}  // namespace pindora::find
