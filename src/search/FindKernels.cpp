// SPDX-License-Identifier: MIT
#include "search/FindKernels.h"

#include "search/VectorFind.h"

namespace pindora::find {

const char* FindPlain(const Needle& needle, const char* begin, const char* end) {
    return PlainLoop(needle, begin, end);
}

#if defined(__x86_64__)

const char* FindSse2(const Needle& needle, const char* begin, const char* end) {
    return VectorFind<Sse2>(needle, begin, end);
}

Kernel BestKernel() {
    // Asked once per process; a function-local static is made once, even
    // when threads ask at the same time.
    static const Kernel best = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") ? FindAvx2 : FindSse2;
    }();
    return best;
}

#else

Kernel BestKernel() { return FindPlain; }

#endif

}  // namespace pindora::find
