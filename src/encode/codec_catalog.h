#pragma once

#include <QString>

namespace vexa::encode {

// What the linked FFmpeg libraries can write. Profiles are checked against
// these so that a name the libraries do not know is refused when the profile
// is read, not halfway into a run.
bool hasVideoEncoder(const QString& encoderName);
bool hasAudioEncoder(const QString& encoderName);
bool hasMuxer(const QString& formatName);
// A muxer that claims files with this extension (without the dot).
bool hasMuxerForExtension(const QString& extension);

} // namespace vexa::encode
