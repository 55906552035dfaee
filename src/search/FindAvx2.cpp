// SPDX-License-Identifier: MIT
// The finder's loop for processors with AVX2. This file alone is compiled for
// AVX2 (its build flags); BestKernel calls it only where the processor has it.
#include "search/VectorFind.h"

#if defined(__x86_64__)
#if !defined(__AVX2__)
#error "FindAvx2.cpp must be compiled with -mavx2"
#endif

namespace pindora::find {

const char* FindAvx2(const Needle& needle, const char* begin, const char* end) {
    return VectorFind<Avx2>(needle, begin, end);
}

}  // namespace pindora::find

#endif
