/*
 * Checks disk room before a document is saved or opened, and reports items dropped from an opened
 * one. The room checks get each disk's free space from the model, ask it for the shortage, and
 * pick which disk to name. The text builders join formatted sentences with a blank line. A check
 * returns false only after its message is shown, leaving the caller to stop.
 */
#include "shell/document_checks.h"

#include <QFileInfo>

#include "model/document.h"
#include "model/project.h"
#include "platform/app_paths.h"
#include "platform/notifier.h"
#include "platform/text_format.h"

namespace vexa::app {

namespace {

const QString kLineBreaks = QStringLiteral("\n\n");

model::DiskRoom cacheRoom()
{
    return model::diskRoomFor(platform::AppPaths::current().privateTempDir());
}

} // namespace

QString diskShortForSaveText(const model::SpaceShortage& s, const QString& disk)
{
    // A cache shortage asks only for that disk to be cleared; a target shortage also suggests
    // saving to another disk.
    if (s.where == model::SpaceShortage::Where::Cache)
        return platform::formatText(QStringLiteral("当前缓存空间不足！ %s 盘剩余空间仅有 %d MB，而保存文档需约 %d MB 可用空间。"),
                                    {disk, s.freeMb, s.neededMb}) +
               kLineBreaks +
               platform::formatText(QStringLiteral("请先清理 %0:s 盘以获取更多的可用磁盘空间后再试。"), {disk});
    return platform::formatText(QStringLiteral("选定的磁盘可用空间不足！ %s 盘剩余空间仅有 %d MB，而保存文档需约 %d MB 可用空间。"),
                                {disk, s.freeMb, s.neededMb}) +
           kLineBreaks +
           platform::formatText(QStringLiteral("建议先清理 %0:s 盘以获取更多的可用磁盘空间后再试，或者请保存到其它磁盘。"), {disk});
}

QString diskShortForOpenText(const QString& disk)
{
    return platform::formatText(QStringLiteral("%s 盘磁盘空间不足，文件无法打开。"), {disk});
}

QString droppedDocumentItemsText(const std::vector<model::DroppedItem>& dropped)
{
    // One item gets a single sentence with its position and text; two or more get one line each,
    // headed by the count.
    if (dropped.size() == 1)
        return platform::formatText(QStringLiteral("加载文档中的第 %d 个文件“%s”时出错，可能是该文档保存时出现异常导致。%s"
                                                   "现已从列表中剔除了此文件，您需要重新添加它到列表。"),
                                    {dropped.front().position, dropped.front().text, kLineBreaks});
    QString list;
    for (const model::DroppedItem& d : dropped)
        list += platform::formatText(QStringLiteral("第 %d 个文件“%s”\n"), {d.position, d.text});
    return platform::formatText(QStringLiteral("加载文档中的以下 %d 个文件时出错，可能是该文档保存时出现异常导致：\n"),
                                {static_cast<int>(dropped.size())}) +
           list + QStringLiteral("\n现已从列表中剔除了这些文件，您需要重新添加它们到列表。");
}

bool roomForFullSave(const model::Project& project, const QString& documentPath, platform::Notifier& notifier)
{
    const model::DiskRoom target = model::diskRoomFor(QFileInfo(documentPath).absolutePath());
    const model::DiskRoom cache = cacheRoom();
    const model::SpaceShortage shortage = model::fullSaveShortage(
        target.freeBytes, cache.freeBytes, model::sameDisk(target, cache), model::mediaBytesOf(project));
    if (shortage.enough())
        return true;
    const bool cacheShort = shortage.where == model::SpaceShortage::Where::Cache;
    // The message names the disk that ran short: the cache disk or the document's.
    notifier.warn(diskShortForSaveText(shortage, cacheShort ? cache.disk : target.disk));
    return false;
}

bool roomToOpen(const QString& documentPath, platform::Notifier& notifier)
{
    // Only full documents are checked; other kinds open without a room test.
    if (model::documentKindOf(documentPath) != model::DocumentKind::Full)
        return true;
    const model::DiskRoom cache = cacheRoom();
    // The whole document file's size is compared with the cache disk's free space.
    if (model::openShortage(cache.freeBytes, QFileInfo(documentPath).size()).enough())
        return true;
    notifier.error(diskShortForOpenText(cache.disk));
    return false;
}

void dropUndecodableDocumentItems(model::Project& project, platform::Notifier& notifier)
{
    const std::vector<model::DroppedItem> dropped = model::removeUndecodableItems(project);
    // Nothing is said when every item decoded.
    if (!dropped.empty())
        notifier.warn(droppedDocumentItemsText(dropped));
}

} // namespace vexa::app
