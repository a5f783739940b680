/*
 * Builds the tutorial's page list from a folder of numbered pictures page-1.png, page-2.png and so
 * on, pairing each with the matching line of captions.txt.
 */
#include "shell/tutorial_pages.h"

#include <QFile>
#include <QStringList>

#include "platform/app_paths.h"

namespace vexa::app {

namespace {

// Captions are short lines; a larger file is not ours.
constexpr qint64 kLargestCaptionFile = 64 * 1024;

QStringList captionLines(const QString& folder)
{
    QFile file(platform::joinPath(folder, QStringLiteral("captions.txt")));
    // size reports 0 for a missing file, so the open then fails and the captions stay empty.
    if (file.size() > kLargestCaptionFile || !file.open(QIODevice::ReadOnly))
        return {};
    // Lines are split on '\n' and trimmed, which also strips the '\r' of CRLF files.
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (QString& line : lines)
        line = line.trimmed();
    return lines;
}

} // namespace

std::vector<TutorialPage> readTutorialPages(const QString& folder)
{
    const QStringList captions = captionLines(folder);
    std::vector<TutorialPage> pages;
    // Counting stops at the first missing number, so a gap hides all later pages; a page without a
    // caption line gets an empty caption through QStringList::value.
    for (int n = 1;; ++n) {
        const QString picture = platform::joinPath(folder, QStringLiteral("page-%1.png").arg(n));
        if (!QFile::exists(picture))
            break;
        pages.push_back({picture, captions.value(n - 1)});
    }
    return pages;
}

QString installedTutorialFolder()
{
    return platform::AppPaths::current().dataDir() + QStringLiteral("tutorial/");
}

QString tutorialMissingText()
{
    return QStringLiteral("文件丢失，加载文件错误！请到我们官方网站下载重新安装软件！");
}

} // namespace vexa::app
