/*
 * Builds the intake status line and the messages about files that could not be added, from
 * langText entries and platform messages. badFilesMessage gives a single file with its own problem
 * text, or with a Missing or Unreadable reason, a one-file message. In every other case it gives a
 * counted heading followed by one line per file.
 */
#include "shell/intake_messages.h"

#include <QDir>
#include <QFileInfo>

#include "platform/picture_probe.h"
#include "platform/text_format.h"
#include "shell/text_table.h"

namespace vexa::app {

QString addFileStatusText(const QString& path)
{
    // The status shows only the file name after the caption, not the folder.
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
    // With no bad files there is nothing to tell, so the text is empty.
    if (files.empty())
        return {};
    if (files.size() == 1) {
        const BadFile& only = files.front();
        // A file's own problem text always wins over its reason.
        if (!only.problem.isEmpty())
            return only.problem;
        // A single NotMedia file without problem text falls through to the list form with a count
        // of 1.
        if (only.reason == BadFile::Reason::Missing)
            return platform::missingFileMessage(only.path);
        if (only.reason == BadFile::Reason::Unreadable)
            return platform::undecodableFileMessage(only.path);
    }
    // The count is passed as long long to match formatText's argument type.
    QString text = platform::formatText(langText("Dialog", "BadFiles"), {static_cast<long long>(files.size())});
    // Each line is either the file's problem text or its native-separator path, " : " and the
    // reason.
    for (const BadFile& f : files)
        text += QLatin1Char('\n') + (f.problem.isEmpty() ? QDir::toNativeSeparators(f.path) + QStringLiteral(" : ") +
                                                             reasonText(f.reason)
                                                       : f.problem);
    return text;
}

QString addedPicturesHintText()
{
    // Each %0:s placeholder names argument 0, so each takes the three line breaks.
    return platform::formatText(QStringLiteral("添加的图片可以进行简单编辑，如在图片中加上一些文字或点缀%0:s"
                                               "图片等，设置图片转场效果，加上边框等，从而制作出个性十足%0:s"
                                               "的主图视频。在列表中点击图片中间的铅笔图标即可对其进行各%0:s"
                                               "种编辑。"),
                                {QStringLiteral("\n\n\n")});
}

} // namespace vexa::app
