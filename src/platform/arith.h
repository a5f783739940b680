#pragma once

#include <cmath>
#include <cstdint>

// The rounding rules the product's geometry and timing depend on. Each one is
// named so that callers say which rule they mean.
namespace vexa::platform {

// GCC's 128-bit integer keeps MulDiv exact for any 64-bit operands.
__extension__ using Int128 = __int128;

// a * b / c with a 64-bit intermediate, rounded to nearest (halves away from
// zero), as the Windows MulDiv does; a zero divisor gives -1, as that function does.
constexpr std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c)
{
    if (c == 0)
        return -1;
    const Int128 product = static_cast<Int128>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const Int128 num = product < 0 ? -product : product;
    const Int128 den = c < 0 ? -static_cast<Int128>(c) : c;
    const Int128 q = (num + den / 2) / den;
    return static_cast<std::int64_t>(negative ? -q : q);
}

// trunc(x + 0.5): the frame-count rounding (halves go up for positive x).
inline std::int64_t truncHalfUp(double x)
{
    return static_cast<std::int64_t>(std::trunc(x + 0.5));
}

// Round half to even (banker's rounding), Pascal's Round.
inline std::int64_t roundHalfEven(double x)
{
    return static_cast<std::int64_t>(std::nearbyint(x));
}

// Integer division toward zero (Pascal's div); C++ already truncates, the name
// documents the intent and guards against a zero divisor.
constexpr std::int64_t divTrunc(std::int64_t a, std::int64_t b)
{
    return b == 0 ? 0 : a / b;
}

// A duration in microseconds as a frame count: max(1, trunc(D / 1e6 * rate + 0.5)).
inline std::int64_t framesForDuration(std::int64_t durationUs, double frameRate)
{
    const std::int64_t n = truncHalfUp(static_cast<double>(durationUs) / 1000000.0 * frameRate);
    return n < 1 ? 1 : n;
}

} // namespace vexa::platform
