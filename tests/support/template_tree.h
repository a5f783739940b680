#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "templates/template_files.h"

namespace vexa::test {

// A data folder of our own with a templates tree ("Gjmb/..."), in a scratch
// folder: template files and solid pictures where the files name them.
class TemplateTree {
public:
    TemplateTree() : folders(dir.path()) {}

    // Writes the template file `name` with `text` (INI lines).
    QString writeTemplate(const QString& name, const QString& text) const
    {
        return dir.write(QStringLiteral("Gjmb/Opt/") + name, text.toUtf8());
    }
    // A solid picture at Gjmb/<folder>/<name>.
    QString writePicture(const QString& folder, const QString& name, QSize size = {16, 16},
                         QColor colour = Qt::red) const
    {
        dir.write(QStringLiteral("Gjmb/%1/%2").arg(folder, name), {});
        QImage img(size, QImage::Format_ARGB32);
        img.fill(colour);
        const QString path = dir.file(QStringLiteral("Gjmb/%1/%2").arg(folder, name));
        EXPECT_TRUE(img.save(path));
        return path;
    }

    TempDir dir;
    templates::TemplateFolders folders;
};

} // namespace vexa::test
