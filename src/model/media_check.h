#pragma once

#include <QString>

namespace vexa::model {

// What a file given as media really is, judged by its content and not its
// name: a picture the decoder reads, a clip with at least one decodable
// frame, a sound with at least one sample, or none of these.
enum class MediaKind { None, Picture, Clip, Sound };

// The message naming the file when it cannot be used as that kind of media,
// empty when it can. These are the checks made where media enter: the file
// is regular and has content, a clip gives its first frame, a music file its
// first sound. A picture is checked by its header only (size and memory
// within bounds); adding pictures decodes them as well (thumbnail_loader.h).
QString pictureProblem(const QString& path);
QString clipProblem(const QString& path);
QString musicProblem(const QString& path);

// The message for a music file whose sound has no samples.
QString soundlessMusicMessage(const QString& path);

// Probes the content: a picture first (a still frame), then a clip, then a
// sound. None for anything else.
MediaKind probeMediaKind(const QString& path);

} // namespace vexa::model
