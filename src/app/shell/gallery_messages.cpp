/*
 * Builds the Chinese texts of the sticker and edge galleries: titles, menu captions, the delete
 * question and the reports of skipped imports and deletions. Missing and unreadable files use the
 * platform's own wording, so they read like the app's other file messages. In each switch the last
 * enumerator breaks out to the shared return after it, so every path returns a string.
 */
#include "shell/gallery_messages.h"

#include "platform/app_paths.h"
#include "platform/picture_probe.h"

namespace vexa::app {

QString edgeGalleryTitle(EdgeGallery gallery)
{
    // Decorative, and any value outside the enumerators, reaches the return after the switch.
    switch (gallery) {
    case EdgeGallery::Shop:
        return QStringLiteral("淘宝专用");
    case EdgeGallery::Imported:
        return QStringLiteral("本地导入");
    case EdgeGallery::Decorative:
        break;
    }
    return QStringLiteral("装饰美化");
}

QString noEdgeCaption()
{
    return QStringLiteral("无");
}

QString importEdgesCaption()
{
    return QStringLiteral("导入边框...");
}

QString deleteEdgeCaption()
{
    return QStringLiteral("删除");
}

QString deleteEdgeQuestion(const QString& caption)
{
    // %1 takes the item's caption as given.
    return QStringLiteral("确定要删除边框 “ %1 ” 吗？").arg(caption);
}

QString unreadableGalleryFileText(const UnreadableGalleryFile& file)
{
    return platform::pictureProblemMessage(file.status, file.path);
}

QString skippedImportText(const SkippedImport& skipped)
{
    using Reason = SkippedImport::Reason;
    // CopyFailed breaks out to the general text, which adds the system's detail.
    switch (skipped.reason) {
    case Reason::Missing:
        return platform::missingFileMessage(skipped.path);
    case Reason::NotPng:
        return QStringLiteral("文件 %1 不是 PNG 图片，只能导入 PNG 格式的边框。").arg(skipped.path);
    case Reason::Unreadable:
        return platform::pictureProblemMessage(skipped.status, skipped.path);
    case Reason::AlreadyInFolder:
        return QStringLiteral("边框 %1 已在本地导入的边框中，无需再次导入。").arg(skipped.path);
    case Reason::CopyFailed:
        break;
    }
    // The two-argument arg fills %1 with the path and %2 with the detail.
    return QStringLiteral("无法导入边框 %1：%2").arg(skipped.path, skipped.detail);
}

QString edgeDeletionText(EdgeDeletion outcome, const QString& path, const QString& detail)
{
    switch (outcome) {
    case EdgeDeletion::Deleted:
        // An empty string is what the header promises for Deleted.
        return {};
    case EdgeDeletion::NotImported:
        // The folder named is read from AppPaths when the message is built.
        return QStringLiteral("%1 不是本地导入的边框：只能删除 %2 中的边框。")
            .arg(path, platform::AppPaths::current().importedEdgeDir());
    case EdgeDeletion::Missing:
        return platform::missingFileMessage(path);
    case EdgeDeletion::Failed:
        break;
    }
    return QStringLiteral("无法删除边框 %1：%2").arg(path, detail);
}

} // namespace vexa::app
