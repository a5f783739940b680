#pragma once

#include <QString>
#include <atomic>
#include <memory>

class QThread;

#include "model/document.h"

namespace vexa::model {

// Writes the recovery copy (a simple document) on a worker thread from a
// snapshot taken when the run starts: the worker never reads the live
// project, so the lists may change while it writes. Its owner waits for it
// before it closes, clears or opens a project, and before writing the next
// copy; destroying it waits as well.
class RecoveryWriter {
public:
    RecoveryWriter(QString path, DocumentSnapshot snapshot, QString password);
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    void wait();
    // True once the copy was written (after wait()).
    bool written() const { return written_; }

private:
    std::atomic<bool> written_{false};
    // A QThread, so that the archiver's process has an event dispatcher.
    std::unique_ptr<QThread> worker_;
};

} // namespace vexa::model
