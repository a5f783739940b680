#pragma once

#include <QSize>

namespace vexa::encode {

// What a run may ask of the encoder, wherever the value comes from: the
// delivered profiles, a profile stored in the settings or a document, the
// command line. One rule, so a value accepted in one place never fails in
// another or turns an 8-second project into a day-long video.
inline constexpr int kMinFrameSide = 16;
inline constexpr int kMaxFrameSide = 7680;
inline constexpr int kMinFrameRate = 1;
inline constexpr int kMaxFrameRate = 120;

// Both sides within the bounds and even (4:2:0 encoders need even sides).
inline bool isFrameSize(QSize size)
{
    const auto fits = [](int side) { return side >= kMinFrameSide && side <= kMaxFrameSide && side % 2 == 0; };
    return fits(size.width()) && fits(size.height());
}

inline bool isFrameRate(double rate)
{
    return rate >= kMinFrameRate && rate <= kMaxFrameRate;
}

} // namespace vexa::encode
