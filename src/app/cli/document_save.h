#pragma once

#include <QString>
#include <optional>

#include "cli/project_options.h"

namespace vexa::platform { class Notifier; }
namespace vexa::model { class Project; }

namespace vexa::cli {

class OptionReader;

// "--save DOCUMENT" and "-y": where a command saves its project.
struct SaveOptions {
    QString path;            // a .pad or .padx document; empty: not asked
    bool overwrite = false;  // -y: an existing one may be replaced
};
// Takes `arg` (and its value) when it is one of the save options; a
// document name of another kind is refused, saying why.
bool readSaveOption(const QString& arg, OptionReader& reader, SaveOptions& save, bool& bad);

// Commands that change one document (edit, music): the file argument is
// that document; false, after saying why, for a second one.
bool takeDocumentToChange(const char* command, const QString& arg, QString& document);
// The document must be a project document, and it is saved in place unless
// --save names another, which may not replace it without -y. An exit
// status, after saying why, when they cannot be used; nothing when they can.
std::optional<int> refuseDocumentToChange(const char* command, const QString& document, SaveOptions& save);
// Opens that document into `project` with its settings; false, after saying
// why, when it cannot be opened.
bool openDocumentToChange(const QString& document, model::Project& project, BuiltProject& built,
                          platform::Notifier& notifier);

// Saves the project built as a document at `path`, as the window saves it,
// and prints the path. False, after telling why, when it cannot be written.
bool saveProjectDocument(const QString& path, model::Project& project, const BuiltProject& built,
                         platform::Notifier& notifier);

} // namespace vexa::cli
