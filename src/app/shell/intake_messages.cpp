#include "shell/intake_messages.h"

#include <QDir>
#include <QFileInfo>

#include "platform/picture_probe.h"
#include "platform/text_format.h"
#include "shell/text_table.h"

namespace vexa::app {

QString addFileStatusText(const QString& path)
{
    return langText("Main", "AddCapton") + QStringLiteral(" : ") + QFileInfo(path).fileName();
}

namespace {

QString reasonText(BadFile::Reason reason)
{
    switch (reason) {
    case BadFile::Reason::Missing: return langText("Dialog", "BadFileMissing");
    case BadFile::Reason::NotMedia: return langText("Dialog", "BadFileKind");
    case BadFile::Reason::Unreadable: break;
    }
    return langText("Dialog", "BadFileUnreadable");
}

} // namespace

QString badFilesMessage(const std::vector<BadFile>& files)
{
    if (files.empty())
        return {};
    if (files.size() == 1) {
        const BadFile& only = files.front();
        if (!only.problem.isEmpty())
            return only.problem;
        if (only.reason == BadFile::Reason::Missing)
            return platform::missingFileMessage(only.path);
        if (only.reason == BadFile::Reason::Unreadable)
            return platform::undecodableFileMessage(only.path);
    }
    QString text = platform::formatText(langText("Dialog", "BadFiles"), {static_cast<long long>(files.size())});
    for (const BadFile& f : files)
        text += QLatin1Char('\n') + (f.problem.isEmpty() ? QDir::toNativeSeparators(f.path) + QStringLiteral(" : ") +
                                                             reasonText(f.reason)
                                                       : f.problem);
    return text;
}

} // namespace vexa::app
