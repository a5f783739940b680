#pragma once

#include <QString>
#include <QTemporaryDir>

namespace vexa::test {

// A scratch folder that disappears with the test.
class TempDir {
public:
    TempDir();
    QString path() const { return dir_.path(); }
    // Full path of a file inside the folder.
    QString file(const QString& name) const { return dir_.filePath(name); }
    // Writes the bytes to a file inside the folder (making sub-folders) and
    // returns its path.
    QString write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
};

} // namespace vexa::test
