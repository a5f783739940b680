/*
 * Implements the clear, remove and move commands of the picture and music lists over a Project.
 * Each command returns false while a conversion runs, asks the notifier where it asks at all,
 * changes one list, and ends in finish(). finish() marks the project modified, refreshes its
 * status and, once both lists are empty, forgets the document. Picture removals call autoRefit
 * before finish, so the status refresh sees the re-fitted durations.
 */
#include "model/list_commands.h"

#include <algorithm>

#include "model/length_fit.h"
#include "model/project.h"
#include "platform/notifier.h"
#include "platform/text_format.h"

namespace vexa::model {

namespace {

const QString kNothingSelected =
    QStringLiteral("Select one or more files in the list and then remove them.");

// After a list emptied by a clear or remove: the document is forgotten and
// the scene decorations reset.
void closeDocumentIfEmpty(Project& project)
{
    // The document is closed only when both lists are empty; clearing one list while the other
    // still holds items keeps it.
    if (!project.pictures.empty() || !project.music.empty())
        return;
    // No item uses the files of the opened documents any longer.
    project.documentFolders.clear();
    project.decorations = Decorations{};
    if (project.onProjectEmptied)
        project.onProjectEmptied();
}

void finish(Project& project)
{
    project.ProjectModified = true;
    project.updateStatus();
    closeDocumentIfEmpty(project);
}

void emptyPictures(Project& project)
{
    project.pictures.clear();
    // The parameter grid's image-file column is kept in step with the emptied list by putting the
    // end marker in its first cell.
    project.PicPram.setCell(ParamGrid::ImageFile, 0, QLatin1String(ParamGrid::kEndMarker));
}

void emptyMusic(Project& project)
{
    project.music.clear();
    project.PicPram.setCell(ParamGrid::MusicFile, 0, QLatin1String(ParamGrid::kEndMarker));
}

// Positions in range, each once, from the last to the first.
std::vector<int> lastToFirst(std::vector<int> positions, int size)
{
    // Worked example: positions {3, 1, 3, 7} with size 5 lose 7, sort to {3, 3, 1}, then unique
    // leaves {3, 1}.
    std::erase_if(positions, [size](int p) { return p < 0 || p >= size; });
    std::sort(positions.begin(), positions.end(), std::greater<>());
    // std::unique only merges neighbours, so it must follow the sort to drop every duplicate.
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

} // namespace

bool clearAllPictures(Project& project, platform::Notifier& notifier)
{
    // The question is not asked at all while converting, because || stops at the first true
    // operand.
    if (project.Converting ||
        !notifier.confirm(QStringLiteral("您确定要清空列表中所有图片和视频吗？")))
        return false;
    emptyPictures(project);
    finish(project);
    return true;
}

bool clearAllMusic(Project& project, platform::Notifier& notifier)
{
    if (project.Converting || !notifier.confirm(QStringLiteral("您确定要清空列表中所有音频吗？")))
        return false;
    emptyMusic(project);
    finish(project);
    return true;
}

bool clearAll(Project& project, platform::Notifier& notifier)
{
    if (project.Converting ||
        !notifier.confirm(QStringLiteral("您确定要清空列表中所有图片、视频和音频吗？")))
        return false;
    emptyPictures(project);
    emptyMusic(project);
    finish(project);
    return true;
}

bool removeSelectedPictures(Project& project, std::vector<int> selected,
                            platform::Notifier& notifier)
{
    if (project.Converting)
        return false;
    const std::vector<int> positions = lastToFirst(std::move(selected), project.pictures.size());
    // No in-range selection: the user is told and nothing is asked or changed.
    if (positions.empty()) {
        notifier.inform(kNothingSelected);
        return false;
    }
    if (!notifier.confirm(QStringLiteral("您确定要移除列表中已选定图片和视频吗？")))
        return false;
    // Removing from the highest position down keeps each lower position pointing at the item that
    // was selected.
    for (int p : positions)
        project.RemoveImageFromList(p, nullptr);
    autoRefit(project);
    finish(project);
    return true;
}

bool removeSelectedMusic(Project& project, std::vector<int> selected,
                         platform::Notifier& notifier)
{
    if (project.Converting)
        return false;
    const std::vector<int> positions = lastToFirst(std::move(selected), project.music.size());
    if (positions.empty()) {
        notifier.inform(kNothingSelected);
        return false;
    }
    if (!notifier.confirm(QStringLiteral("您确定要移除列表中已选定音频吗？")))
        return false;
    for (int p : positions)
        project.music.remove(p);
    finish(project);
    return true;
}

bool removeMusicItem(Project& project, int position, platform::Notifier& notifier)
{
    const TMyRec* item = project.music.at(position);
    // A null item refuses the command before the question, which needs the item's Text.
    if (project.Converting || !item)
        return false;
    if (!notifier.confirm(platform::formatText(QStringLiteral("您确定要移除音乐文件 “ %s ” 吗？"),
                                               {item->Text})))
        return false;
    project.music.remove(position);
    finish(project);
    return true;
}

bool removePictureItem(Project& project, int position, platform::Notifier& notifier)
{
    // Unlike the other commands, this one is also refused while a document is opening.
    if (project.Converting || project.Opening || !project.pictures.contains(position))
        return false;
    if (!notifier.confirm(QStringLiteral("您确定要移除此图片（或视频）吗？")))
        return false;
    project.RemoveImageFromList(position, nullptr);
    autoRefit(project);
    finish(project);
    return true;
}

bool moveMusicItems(Project& project, std::vector<int> positions, int target, DropPosition where)
{
    if (project.Converting)
        return false;
    // The Ids are taken before the move so the new order can be compared with the old one.
    std::vector<QString> before;
    for (const TMyRec& item : project.music)
        before.push_back(item.Id);
    project.music.moveBlock(std::move(positions), target, where);
    // The two-range std::equal also reports a length change. finish() runs only when the order
    // differs, so a drop that leaves the order as it was does not mark the project modified.
    const bool moved = !std::equal(before.begin(), before.end(), project.music.begin(), project.music.end(),
                                   [](const QString& id, const TMyRec& item) { return id == item.Id; });
    if (moved)
        finish(project);
    return moved;
}

} // namespace vexa::model
