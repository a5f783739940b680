#pragma once

#include <QDateTime>
#include <QStringList>

namespace vexa::model {

// The video buffer folder holds only files the program made itself: the
// converted copies of clips ("<32 hex digits>100.tmp") and their unfinished
// partners ("<32 hex digits>.tmp"). Anything else a user put there is not
// ours to delete.
bool isClipCacheFileName(const QString& name);

// Deletes the cache files directly in the folder; the names that could not
// be deleted come back (empty when all went, or the folder does not exist).
QStringList clearClipCache(const QString& folder);

// Deletes the cache files last modified `days` or more whole days before now.
void purgeOldClipCache(const QString& folder, const QDateTime& now, int days = 7);

} // namespace vexa::model
