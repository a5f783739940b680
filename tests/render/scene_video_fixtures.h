#pragma once

#include <QString>
#include <QStringList>

#include "support/clip_fixtures.h"

namespace vexa::test {

// A lossless video whose frame i is grey 40 x (i + 1) everywhere, so a pixel
// tells which frame was mixed in.
inline bool makeGreyStepsVideo(const QString& path, int frames, int w, int h)
{
    return runFfmpeg({"-f", "lavfi", "-i",
                      QStringLiteral("color=black:s=%1x%2:r=25,format=rgb24").arg(w).arg(h), "-frames:v",
                      QString::number(frames), "-vf", "geq=r='40*(N+1)':g='40*(N+1)':b='40*(N+1)'", "-c:v",
                      "png", path})
        .has_value();
}

// A lossless video of `frames` frames of one lavfi source (filters allowed).
inline bool makeLosslessVideo(const QString& path, const QString& source, int frames,
                              const QString& pixelFormat = QStringLiteral("rgb24"))
{
    return runFfmpeg({"-f", "lavfi", "-i", source, "-frames:v", QString::number(frames), "-pix_fmt", pixelFormat,
                      "-c:v", "png", path})
        .has_value();
}

} // namespace vexa::test
