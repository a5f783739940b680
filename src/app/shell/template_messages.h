#pragma once

#include <QString>
#include <vector>

#include "platform/notifier.h"
#include "templates/template_record.h"

namespace vexa::app {

// What the window and vexa-cli say about a template that cannot be used as
// it is.
QString templateNoteText(const templates::TemplateNote& note);

// Shows each note as a warning: the run goes on without the part named.
void tellTemplateNotes(platform::Notifier& notifier, const std::vector<templates::TemplateNote>& notes);

} // namespace vexa::app
