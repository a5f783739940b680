/*
 * Writes a recovery document on a worker thread that the constructor starts with its own moved
 * copies of path, snapshot and password; wait(), which the destructor also calls, joins that
 * thread.
 */
#include "model/recovery_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include "platform/notifier.h"

namespace vexa::model {

RecoveryWriter::RecoveryWriter(QString path, DocumentSnapshot snapshot, QString password)
{
    worker_.reset(QThread::create([this, path = std::move(path), snapshot = std::move(snapshot),
                           password = std::move(password)]() mutable {
        // Nobody asked for this copy: it says nothing.
        platform::SilentNotifier quiet;
        // A missing folder is created before the write.
        QDir().mkpath(QFileInfo(path).absolutePath());
        written_ = writeDocument(path, snapshot, DocumentKind::Simple, password, quiet);
    }));
    worker_->start();
}

RecoveryWriter::~RecoveryWriter()
{
    wait();
}

void RecoveryWriter::wait()
{
    if (worker_)
        worker_->wait();
}

} // namespace vexa::model
