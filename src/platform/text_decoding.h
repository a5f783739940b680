#pragma once

#include <QByteArray>
#include <QString>

namespace vexa::platform {

// Decodes the bytes of a text file: UTF-16LE or UTF-16BE or UTF-8 when a
// byte-order mark says so, UTF-8 when the bytes are valid UTF-8, GB18030
// otherwise (the files of older installations were written in the local code
// page). Undecodable bytes become U+FFFD; the byte-order mark is dropped.
QString decodeTextFile(const QByteArray& bytes);

} // namespace vexa::platform
