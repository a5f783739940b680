/*
 * Carries out the desktop requests through Qt's URL opener and the session bus; revealing falls
 * back to opening the file's folder, and one shared instance serves the whole session.
 */
#include "window/desktop_services.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace vexa::app {

bool DesktopServices::openFile(const QString& file)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

bool DesktopServices::openFolder(const QString& folder)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

bool DesktopServices::revealFile(const QString& file)
{
    // The freedesktop FileManager1 ShowItems call takes a list of file URLs and a startup id.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(file).toString()} << QString();
    // The call waits at most 3000 ms; an error or timeout reply falls through to opening the
    // folder, so false means that failed too.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    return openFolder(QFileInfo(file).absolutePath());
}

DesktopServices& DesktopServices::session()
{
    static DesktopServices desktop;
    return desktop;
}

} // namespace vexa::app
