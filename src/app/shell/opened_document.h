#pragma once

#include <QString>

namespace vexa::platform { class Notifier; }
namespace vexa::model {
class Project;
struct Decorations;
} // namespace vexa::model

namespace vexa::app {

// One warning naming the fonts the project's texts use that this computer
// lacks.
void tellMissingDocumentFonts(const model::Project& project, platform::Notifier& notifier);

// A scene template that brings its own background takes the place of the
// project's background picture and frame, so a document that names one keeps
// neither switched on (its frame file is cleared too).
void dropDecorationsUnderScene(model::Decorations& decorations, const QString& templateFile);

// After a document is opened: the items whose files do not decode go (named
// in one message), its edited pictures are baked again (their baked copies
// are not part of it) and missing fonts are named.
void prepareOpenedDocument(model::Project& project, platform::Notifier& notifier);

} // namespace vexa::app
