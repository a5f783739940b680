#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vexa::app {

class SettingsStore;

// Deletes the files directly in `folder` whose names match one of the masks
// ("*.jpg"); sub-folders are not entered. Nothing happens for a missing folder.
void deleteByMask(const QString& folder, const QStringList& masks);

// "Clear cache": deletes the clip copies, the baked pictures, and the baked
// pictures that earlier versions named by item in the scratch folder. The
// names that could not be deleted come back (empty when all went).
QStringList clearCaches();

// The clean-up of an orderly close, after the encoder has been stopped: the
// run marks reset, the recovery files, the scratch pictures and document
// staging folders removed, and clip copies a week old purged. What cannot be
// deleted stays, without a message.
void closeCleanup(const SettingsStore& settings, const QDateTime& now);

} // namespace vexa::app
