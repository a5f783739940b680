#pragma once

#include <QString>

#include "cli/project_options.h"

namespace vexa::platform { class Notifier; }
namespace vexa::model { class Project; }

namespace vexa::cli {

// Saves the project built as a document at `path`, as the window saves it,
// and prints the path. False, after telling why, when it cannot be written.
bool saveProjectDocument(const QString& path, model::Project& project, const BuiltProject& built,
                         platform::Notifier& notifier);

} // namespace vexa::cli
