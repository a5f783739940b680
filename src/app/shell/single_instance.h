#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace vexa::app {

// One desktop program per user. The first instance listens on a local
// socket that only its user can reach; a later one hands its document path
// over (or only asks to be raised) and ends.
//
// Messages are one line: "raise", "open <path>" or "add <path>\0<path>...",
// paths in the file system's encoding, at most kMaxMessageBytes long;
// anything else is ignored.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxMessageBytes = 8192;

    // The socket of this user: in the per-user runtime folder when there is
    // one, else in the private scratch folder.
    static QString defaultSocketPath();

    explicit SingleInstance(QString socketPath = defaultSocketPath(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // Starts listening. False when another instance already answers on the
    // socket; a socket left behind by a crashed instance is taken over.
    bool listen(QString* error = nullptr);

    // For a later instance: asks the running one to come to the front and,
    // with a path, to open it. True when the message was delivered.
    static bool handOver(const QString& socketPath, const QString& documentPath, int timeoutMs = 2000);
    // For a later instance started with pictures, clips or music: asks the
    // running one to come to the front and add them as if dropped (in as
    // many messages as they need). True when every message was delivered.
    static bool handOverFiles(const QString& socketPath, const QStringList& files, int timeoutMs = 2000);

signals:
    void raiseRequested();
    void documentHandedOver(const QString& path);
    void filesHandedOver(const QStringList& paths);

private:
    void readConnection(QLocalSocket* socket);
    static bool send(const QString& socketPath, const QByteArray& message, int timeoutMs);

    QString socketPath_;
    QLocalServer* server_ = nullptr;
};

} // namespace vexa::app
