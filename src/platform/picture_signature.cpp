#include "platform/picture_signature.h"

#include <QByteArray>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace vexa::platform {

bool hasPictureSignature(const QString& path)
{
    // Plain calls: this runs once per item of a document, and a QFile
    // costs several times as many.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    char bytes[8] = {};
    const ssize_t got = ::read(fd, bytes, sizeof bytes);
    ::close(fd);
    const QByteArray head(bytes, got > 0 ? qsizetype(got) : 0);
    return head.startsWith("\xFF\xD8\xFF") || head.startsWith("\x89PNG\r\n\x1A\n") || head.startsWith("GIF87a")
        || head.startsWith("GIF89a") || head.startsWith("BM");
}

} // namespace vexa::platform
