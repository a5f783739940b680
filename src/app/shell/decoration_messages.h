#pragma once

#include <QString>
#include <vector>

#include "platform/notifier.h"
#include "render/decoration_pictures.h"

namespace vexa::app {

// What the window and vexa-cli say about a decoration the run could not use.
QString decorationNoteText(const render::DecorationNote& note);

// Shows each note as a warning: the run goes on without the part named.
void tellDecorationNotes(platform::Notifier& notifier, const std::vector<render::DecorationNote>& notes);

} // namespace vexa::app
