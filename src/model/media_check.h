#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace vexa::model {

// What a file given as media really is, judged by its content and not its
// name: a picture the decoder reads, a clip with at least one decodable
// frame, a sound with at least one sample, or none of these.
enum class MediaKind { None, Picture, Clip, Sound };

// The message naming the file when it cannot be used as that kind of media,
// empty when it can. These are the checks made where media enter (adding
// files, starting a run): the file is regular and has content, a picture
// decodes within the memory one picture may take (a large JPEG at a reduced
// size, cheaply), a clip gives its first frame, a music file its first sound.
struct PictureCheck {
    QString problem;
    QSize size;       // the upright size, when the picture decodes
    QImage reduced;   // the picture as decoded, at a reduced size when large
};
// `atLeast`: the smallest size the caller wants the reduced picture in.
PictureCheck checkPicture(const QString& path, QSize atLeast = {});
QString pictureProblem(const QString& path);
QString clipProblem(const QString& path);
QString musicProblem(const QString& path);

// The message for a music file whose sound has no samples.
QString soundlessMusicMessage(const QString& path);

// Probes the content: a picture first (a still frame), then a clip, then a
// sound. None for anything else.
MediaKind probeMediaKind(const QString& path);

} // namespace vexa::model
