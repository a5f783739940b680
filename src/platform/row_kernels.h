#pragma once

namespace vexa::platform {

// The instruction sets the per-row loops (resampling, colour conversion) can
// run on. Scalar is the reference: the vector paths give the same bits, only
// sooner. AVX2 is asked of the processor at run time, so the program still
// runs on any x86-64.
enum class RowKernels { Scalar, Sse2, Avx2 };

// The fastest this processor runs (asked once).
RowKernels fastestRowKernels();
// Whether this build and processor run `kernels` (tests compare them all).
bool canRun(RowKernels kernels);

} // namespace vexa::platform
