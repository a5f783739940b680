#pragma once

#include <QString>
#include <deque>
#include <memory>
#include <vector>

#include "model/media_item.h"

namespace vexa::platform { class OwnedFolder; }

namespace vexa::model {

class Project;

// Undo and redo for every edit of the two lists. Before an edit the window
// records the lists as they stand; undo puts them back and keeps what it
// replaced for redo. Items share their strings, so a step costs little more
// than the item records themselves.
class EditHistory {
public:
    static constexpr int kDefaultDepth = 50;
    explicit EditHistory(int depth = kDefaultDepth) : depth_(depth) {}

    // The lists as they stand, taken before an edit that may yet be declined.
    struct Snapshot {
        std::vector<TMyRec> pictures;
        std::vector<TMyRec> music;
        int presetTag = 0;
        // Kept alive with the items: a cleared document's media stay for undo.
        std::vector<std::shared_ptr<platform::OwnedFolder>> folders;
    };
    static Snapshot snapshot(const Project& project);

    // Keeps `before` as the state an edit called `label` changed, and forgets
    // what could be redone. Edits with the same non-empty `mergeKey` one after
    // another (the steps of one spin box, say) make a single step.
    void push(Snapshot before, const QString& label, const QString& mergeKey = {});
    // push() of the lists as they stand, before an edit that will happen.
    void record(const Project& project, const QString& label, const QString& mergeKey = {})
    {
        push(snapshot(project), label, mergeKey);
    }

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    QString undoLabel() const { return canUndo() ? undo_.back().label : QString(); }
    QString redoLabel() const { return canRedo() ? redo_.back().label : QString(); }

    // Each returns false, changing nothing, when there is no step.
    bool undo(Project& project);
    bool redo(Project& project);
    // A new or opened project starts without history.
    void clear();

private:
    struct Step {
        QString label;
        Snapshot lists;
    };
    static void restore(Project& project, Snapshot& lists);
    // Takes the last step of `from` back, keeping the state it replaces in `to`.
    bool step(std::deque<Step>& from, std::deque<Step>& to, Project& project);

    std::deque<Step> undo_;
    std::deque<Step> redo_;
    QString lastMergeKey_;
    int depth_;
};

} // namespace vexa::model
