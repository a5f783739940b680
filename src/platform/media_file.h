#pragma once

#include <QString>

namespace vexa::platform {

// Whether a path can be a media file at all, before any decoder sees it.
// Only regular files with content are media: a device, a pipe, a folder or a
// kernel file such as /proc/self/mem (a "regular" file of size 0 that cannot
// be read) is refused before a decoder could block on it or read garbage.
enum class MediaFileState { Usable, Missing, NotRegular, Empty, Unreadable };

MediaFileState mediaFileState(const QString& path);
inline bool isMediaFile(const QString& path) { return mediaFileState(path) == MediaFileState::Usable; }
// Why a file in that state is no media, for logs; empty when it is usable.
QString mediaFileProblem(MediaFileState state);

} // namespace vexa::platform
