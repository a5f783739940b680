#pragma once

#include <QString>
#include <vector>

#include "platform/notifier.h"
#include "render/decoration_pictures.h"

// What the window and vexa-cli say about the video's decorations.
namespace vexa::app {

// A decoration the run could not use.
QString decorationNoteText(const render::DecorationNote& note);

// Shows each note as a warning: the run goes on without the part named.
void tellDecorationNotes(platform::Notifier& notifier, const std::vector<render::DecorationNote>& notes);

// What the decoration settings say when a button that edits on a picture is
// pressed; `buttonCaption` names the button ("&" marks removed).
// With an empty picture list there is nothing to lay the decoration on yet.
QString addPicturesFirstText(const QString& buttonCaption);

} // namespace vexa::app
