/*
 * Turns the data folder into the template folders, each a fixed subfolder of its Gjmb/ folder, and
 * resolves template names and named parts to files.
 */
#include "templates/template_files.h"

#include <QFileInfo>

#include "platform/app_paths.h"
#include "platform/plain_name.h"

namespace vexa::templates {

TemplateFolders::TemplateFolders(QString dataDir)
    : gjmb_(platform::joinPath(platform::withTrailingSeparator(dataDir), QStringLiteral("Gjmb/")))
{
}

TemplateFolders TemplateFolders::installed()
{
    return TemplateFolders(platform::AppPaths::current().dataDir());
}

QString TemplateFolders::templates() const { return gjmb_ + QStringLiteral("Opt/"); }
QString TemplateFolders::backgroundVideos() const { return gjmb_ + QStringLiteral("dtsp/"); }
QString TemplateFolders::backgrounds() const { return gjmb_ + QStringLiteral("jttp/"); }
QString TemplateFolders::edges() const { return gjmb_ + QStringLiteral("wt/"); }
QString TemplateFolders::foregrounds() const { return gjmb_ + QStringLiteral("qjdh/"); }

// An empty result is how callers see a refused name; no file is looked up here.
QString TemplateFolders::templateFile(const QString& name) const
{
    return platform::isPlainFileName(name) ? templates() + name : QString();
}

// A path to a folder, or to nothing, counts as missing.
bool partExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace vexa::templates
