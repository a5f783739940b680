/*
 * Gives undo and redo to project edits by whole snapshots. snapshot copies the two lists, the
 * preset tag and the shared folder handles. push stores such a copy as an undo step. step moves
 * the newest step between the undo and redo deques, first saving the current state on the other
 * side. restore writes a snapshot back, marks the project modified and refreshes its status.
 */
#include "model/edit_history.h"

#include "model/project.h"

namespace vexa::model {

EditHistory::Snapshot EditHistory::snapshot(const Project& project)
{
    return {project.pictures.items(), project.music.items(), project.CurrentPresetTag, project.documentFolders};
}

void EditHistory::restore(Project& project, Snapshot& lists)
{
    // The snapshot's vectors are moved out, so a Snapshot is spent once restored; step discards it
    // right after.
    project.pictures.assign(std::move(lists.pictures));
    project.music.assign(std::move(lists.music));
    project.CurrentPresetTag = lists.presetTag;
    project.documentFolders = std::move(lists.folders);
    project.ProjectModified = true;
    project.updateStatus();
}

void EditHistory::push(Snapshot before, const QString& label, const QString& mergeKey)
{
    // Any push forgets redo, even one that merges, because the lists have moved away from what
    // redo would restore.
    redo_.clear();
    // A merged edit keeps the snapshot taken before the first edit of the run, so one undo reverts
    // the whole run of spin box steps.
    if (!mergeKey.isEmpty() && mergeKey == lastMergeKey_ && !undo_.empty())
        return;
    lastMergeKey_ = mergeKey;
    undo_.push_back({label, std::move(before)});
    // Once the depth is exceeded, the oldest steps are dropped from the front; with depth 50, the
    // 51st push forgets the first.
    while (static_cast<int>(undo_.size()) > depth_)
        undo_.pop_front();
}

bool EditHistory::step(std::deque<Step>& from, std::deque<Step>& to, Project& project)
{
    if (from.empty())
        return false;
    Step step = std::move(from.back());
    from.pop_back();
    // The state being replaced goes to the opposite deque before restoring, so redo can return to
    // it after undo, and the reverse.
    to.push_back({step.label, snapshot(project)});
    restore(project, step.lists);
    // After undo or redo, the next edit starts its own step even if its key matches the one
    // before, instead of merging into an unrelated older step.
    lastMergeKey_.clear();
    return true;
}

bool EditHistory::undo(Project& project)
{
    return step(undo_, redo_, project);
}

bool EditHistory::redo(Project& project)
{
    return step(redo_, undo_, project);
}

void EditHistory::clear()
{
    undo_.clear();
    redo_.clear();
    lastMergeKey_.clear();
}

} // namespace vexa::model
