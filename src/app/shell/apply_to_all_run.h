#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "model/apply_to_all.h"

namespace vexa::platform { class Notifier; }
namespace vexa::model { class Project; }

// Apply-to-all as one job: the groups copied from the edited picture to every
// other picture of a snapshot of the list, and the changed pictures baked
// again unless only timing was copied. It works on copies only, so the
// window runs it on a worker and writes the result back on its own thread.
namespace vexa::app {

// `progress(done, total)` after each picture (from the worker's thread).
model::ApplyToAllResult runApplyToAll(const std::vector<model::TMyRec>& items, int editedPosition,
                                      const model::ApplyToAllRequest& request, const QString& bakeFolder,
                                      platform::Notifier& notifier,
                                      const std::function<void(int done, int total)>& progress = {});

// Writes a run's items back into the project's picture list; an item whose
// picture left the list meanwhile (its Id no longer there) is skipped.
// Returns how many items were written.
int writeBackApplied(model::Project& project, const std::vector<model::AppliedItem>& applied);

} // namespace vexa::app
