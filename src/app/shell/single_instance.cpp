/*
 * Keeps one running desktop instance per user over a QLocalSocket. The first instance calls
 * listen, which probes the socket path, clears a socket file nobody answers on and starts a
 * QLocalServer. readConnection parses each incoming line into the raiseRequested,
 * documentHandedOver or filesHandedOver signals. A later instance calls the static handOver or
 * handOverFiles, which build one-line messages and pass them to send; send writes each line and
 * waits for the server to hang up.
 */
#include "shell/single_instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include "platform/app_paths.h"

namespace vexa::app {

namespace {

const QByteArray kRaise = "raise";
const QByteArray kOpen = "open ";
const QByteArray kAdd = "add ";

bool someoneAnswers(const QString& socketPath)
{
    // A connection within 500 ms means a live server; the probe is aborted at once, without
    // sending anything.
    QLocalSocket probe;
    probe.connectToServer(socketPath);
    const bool answers = probe.waitForConnected(500);
    probe.abort();
    return answers;
}

} // namespace

QString SingleInstance::defaultSocketPath()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // The runtime folder is used only when Qt reports one and it exists as a directory.
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return platform::joinPath(runtime, QStringLiteral("vexa-instance"));
    return platform::joinPath(platform::AppPaths::current().privateTempDir(), QStringLiteral("instance"));
}

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent), socketPath_(std::move(socketPath))
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::listen(QString* error)
{
    // Qt replaces an existing socket file when it listens with access
    // options, so ask first whether an instance answers there.
    if (someoneAnswers(socketPath_)) {
        if (error)
            *error = QStringLiteral("another instance is running");
        return false;
    }
    // A socket file nobody answers on was left by an instance that did not
    // end normally.
    QLocalServer::removeServer(socketPath_);
    // The server is created only after the probe, as a child of this object, so it is deleted with
    // it.
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath_)) {
        if (error)
            *error = server_->errorString();
        return false;
    }
    // Each pending connection deletes itself on disconnect. A line is read once a full line has
    // arrived, or once more than kMaxMessageBytes is buffered, so an endless line is cut off and
    // dropped rather than kept waiting.
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->bytesAvailable() > kMaxMessageBytes || socket->canReadLine())
                    readConnection(socket);
            });
        }
    });
    return true;
}

void SingleInstance::readConnection(QLocalSocket* socket)
{
    const QByteArray line = socket->readLine(kMaxMessageBytes + 1);
    // The server hangs up right after reading, which is what send waits for before it returns.
    socket->disconnectFromServer();
    if (line.size() > kMaxMessageBytes || !line.endsWith('\n'))
        return;   // too long or cut off: not one of ours
    const QByteArray message = line.chopped(1);
    // Every complete, short-enough line raises the window before the command is looked at, so an
    // unknown command still raises it.
    emit raiseRequested();
    if (message.startsWith(kOpen)) {
        const QString path = QFile::decodeName(message.mid(kOpen.size()));
        if (!path.isEmpty())
            emit documentHandedOver(path);
    } else if (message.startsWith(kAdd)) {
        QStringList paths;
        // Names are separated by NUL bytes; empty pieces, such as those from two NULs in a row,
        // are skipped.
        for (const QByteArray& name : message.mid(kAdd.size()).split('\0'))
            if (!name.isEmpty())
                paths << QFile::decodeName(name);
        if (!paths.isEmpty())
            emit filesHandedOver(paths);
    }
}

bool SingleInstance::handOver(const QString& socketPath, const QString& documentPath, int timeoutMs)
{
    QByteArray message = documentPath.isEmpty() ? kRaise : kOpen + QFile::encodeName(documentPath);
    // A newline would end the line early and the reader drops overlong lines, so such paths fall
    // back to a plain raise.
    if (message.contains('\n') || message.contains('\0') || message.size() >= kMaxMessageBytes)
        message = kRaise;   // a path that cannot travel: only raise the window
    return send(socketPath, message, timeoutMs);
}

bool SingleInstance::handOverFiles(const QString& socketPath, const QStringList& files, int timeoutMs)
{
    // Names that cannot travel in one line are left out; the rest go in
    // messages that each stay under the size limit.
    QList<QByteArray> messages;
    // Example: with 3000-byte names, "add " plus two names joined by a NUL makes 6005 bytes; a
    // third name would reach 9006, so the message is closed and a new one is started.
    QByteArray message = kAdd;
    for (const QString& file : files) {
        const QByteArray name = QFile::encodeName(file);
        if (name.isEmpty() || name.contains('\n') || name.contains('\0') ||
            kAdd.size() + name.size() >= kMaxMessageBytes)
            continue;
        if (message.size() + 1 + name.size() >= kMaxMessageBytes) {
            messages << message;
            message = kAdd;
        }
        // A separator goes only between names, never straight after the prefix.
        if (message.size() > kAdd.size())
            message += '\0';
        message += name;
    }
    if (message.size() > kAdd.size())
        messages << message;
    // When every name was dropped or the list was empty, the window is still asked to come
    // forward.
    if (messages.isEmpty())
        return send(socketPath, kRaise, timeoutMs);
    bool all = true;
    // send runs for every message even after one fails; the result is true only if all of them
    // succeeded.
    for (const QByteArray& m : messages)
        all = send(socketPath, m, timeoutMs) && all;
    return all;
}

bool SingleInstance::send(const QString& socketPath, const QByteArray& message, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // The trailing newline ends the message; the reader waits for it.
    socket.write(message + '\n');
    socket.flush();
    // The loop keeps waiting while bytes remain and each wait succeeds; one timeout ends it,
    // leaving sent false.
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(timeoutMs)) {
    }
    const bool sent = socket.bytesToWrite() == 0;
    // The running instance hangs up once it has read the line.
    if (socket.state() == QLocalSocket::ConnectedState)
        socket.waitForDisconnected(timeoutMs);
    return sent;
}

} // namespace vexa::app
