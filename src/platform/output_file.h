#pragma once

#include <QString>
#include <QStringList>

namespace vexa::platform {

// Outputs (videos, frames) are written under a hidden temporary name beside
// their final one and take that name in one step when complete, so a failed,
// stopped or killed run never leaves a half-written file under the real name.

// ".NAME.PID.partEXT" beside `file` (EXT its extension with the dot, if any).
QString partFileFor(const QString& file);

// Removes the temporary files that processes no longer running left in
// `folder` (a killed run cannot remove its own). Files of live processes and
// of other users are kept. Returns how many were removed.
int removeStalePartFiles(const QString& folder);

// Gives `from` the name `to` in one step. Without `replace` an existing `to`
// is kept and the move fails. False, with the reason in *error, on failure;
// `from` is then left as it was.
bool moveIntoPlace(const QString& from, const QString& to, bool replace, QString* error = nullptr);

// The first of `files` that is, after links, the existing file `output`
// names (writing the output would replace it), or empty.
QString sameFileAmong(const QString& output, const QStringList& files);

// Why an output may not be written where it is asked for: it is one of the
// inputs (never replaced, whatever was asked), or it exists and replacing it
// was not asked for. `input` names the input in the first case.
struct OutputClash {
    enum class Kind { None, IsInput, Exists };
    Kind kind = Kind::None;
    QString input;
};
OutputClash outputClash(const QString& output, bool replace, const QStringList& inputs);

// No process with this id is running (any more).
bool processHasEnded(long long pid);

} // namespace vexa::platform
