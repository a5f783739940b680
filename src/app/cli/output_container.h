#pragma once

#include <QString>

#include "encode/output_profile.h"

namespace vexa::cli {

// Makes `profile` write the container the extension of `file` names (.mkv,
// .mov, .webm, ...) when it is not the profile's own. False, after saying
// why, when no container FFmpeg can write has that extension, the profile
// makes a disc video, or the profile's codecs cannot go in that container.
bool takeContainerOfName(const QString& file, encode::OutputProfile& profile);

} // namespace vexa::cli
