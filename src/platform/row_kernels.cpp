/*
 * Chooses the instruction set for the row loops: fastestRowKernels asks canRun for AVX2, then
 * SSE2, then falls back to Scalar, and keeps the answer in a static so the choice is made once.
 */
#include "platform/row_kernels.h"

namespace vexa::platform {

RowKernels fastestRowKernels()
{
    static const RowKernels fastest = canRun(RowKernels::Avx2)   ? RowKernels::Avx2
                                      : canRun(RowKernels::Sse2) ? RowKernels::Sse2
                                                                 : RowKernels::Scalar;
    return fastest;
}

bool canRun(RowKernels kernels)
{
    switch (kernels) {
    case RowKernels::Scalar:
        return true;
    case RowKernels::Sse2:
#ifdef __SSE2__
        // SSE2 is settled when the program is built, by the compiler's target, and is not asked of
        // the processor.
        return true;
#else
        return false;
#endif
    case RowKernels::Avx2:
#if defined(__x86_64__) || defined(__i386__)
    {
        // Asked once; the library may not have read the processor yet when
        // this runs before main.
        static const bool avx2 = [] {
            __builtin_cpu_init();
            return __builtin_cpu_supports("avx2") != 0;
        }();
        return avx2;
    }
#else
        return false;
#endif
    }
    // Reached only by a value outside the enum's three members.
    return false;
}

} // namespace vexa::platform
