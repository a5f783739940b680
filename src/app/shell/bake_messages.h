#pragma once

#include <QString>
#include <vector>

#include "platform/notifier.h"
#include "render/edited_pictures.h"

// What the window and vexa-cli say about edited pictures a run could not bake.
namespace vexa::app {

// A picture that shows its own file, without its edits, and why.
QString bakeNoteText(const render::BakeNote& note);

// Shows each note as a warning: the run goes on with the picture unedited.
void tellBakeNotes(platform::Notifier& notifier, const std::vector<render::BakeNote>& notes);

} // namespace vexa::app
