#include "model/edit_history.h"

#include "model/project.h"

namespace vexa::model {

EditHistory::Snapshot EditHistory::snapshot(const Project& project)
{
    return {project.pictures.items(), project.music.items(), project.CurrentPresetTag, project.documentFolders};
}

void EditHistory::restore(Project& project, Snapshot& lists)
{
    project.pictures.assign(std::move(lists.pictures));
    project.music.assign(std::move(lists.music));
    project.CurrentPresetTag = lists.presetTag;
    project.documentFolders = std::move(lists.folders);
    project.ProjectModified = true;
    project.updateStatus();
}

void EditHistory::push(Snapshot before, const QString& label, const QString& mergeKey)
{
    redo_.clear();
    if (!mergeKey.isEmpty() && mergeKey == lastMergeKey_ && !undo_.empty())
        return;
    lastMergeKey_ = mergeKey;
    undo_.push_back({label, std::move(before)});
    while (static_cast<int>(undo_.size()) > depth_)
        undo_.pop_front();
}

bool EditHistory::undo(Project& project)
{
    if (undo_.empty())
        return false;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back({step.label, snapshot(project)});
    restore(project, step.lists);
    lastMergeKey_.clear();
    return true;
}

bool EditHistory::redo(Project& project)
{
    if (redo_.empty())
        return false;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back({step.label, snapshot(project)});
    restore(project, step.lists);
    lastMergeKey_.clear();
    return true;
}

void EditHistory::clear()
{
    undo_.clear();
    redo_.clear();
    lastMergeKey_.clear();
}

} // namespace vexa::model
