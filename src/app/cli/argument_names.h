#pragma once

#include <QString>
#include <QStringList>

namespace vexa::cli {

// The arguments of the real command line as text. Qt keeps file names as
// text, so a name whose bytes are not valid in the locale's encoding (UTF-8)
// cannot be opened under its decoded text. Such an argument that names an
// existing file becomes the path of a stand-in link to it in `standInFolder`,
// named like the file, so that inputs open as they are; messages name the
// argument as typed (typedName).
QStringList decodeArguments(int argc, char** argv, const QString& standInFolder);

// The argument as the user typed it (decoded for display) for a stand-in
// path; any other text unchanged.
QString typedName(const QString& path);
// Replaces every stand-in path in a message by the name as typed.
QString withTypedNames(QString message);

// The argument's text stands for exactly the bytes typed: it is no stand-in
// and was decoded without loss. Outputs need such names.
bool isExactName(const QString& argument);

} // namespace vexa::cli
