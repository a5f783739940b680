#pragma once

#include <QByteArray>
#include <QString>

namespace vexa::platform {

// Writes bytes to path through a temporary file in the same folder, a flush to
// disk and a rename; on failure the old file stays, false is returned and
// *error (when given) says why.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Renames a file or folder in one step, failing (errno EEXIST) instead of
// replacing anything already at `to`.
bool renameWithoutReplacing(const QString& from, const QString& to);

} // namespace vexa::platform
