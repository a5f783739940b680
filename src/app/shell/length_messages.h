#pragma once

#include <QString>
#include <vector>

#include "model/run_length.h"
#include "platform/notifier.h"

// What the window and vexa-cli say about a header, trailer or pictures a run
// shows shorter or longer than asked.
namespace vexa::app {

QString lengthChangeText(const model::LengthChange& change);

// Shows each change as a warning: the run goes on with the lengths in force.
void tellLengthChanges(platform::Notifier& notifier, const std::vector<model::LengthChange>& changes);

} // namespace vexa::app
