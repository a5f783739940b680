#pragma once

namespace vexa::platform { class Notifier; }
namespace vexa::model { class Project; }

namespace vexa::app {

// One warning naming the fonts the project's texts use that this computer
// lacks.
void tellMissingDocumentFonts(const model::Project& project, platform::Notifier& notifier);

// After a document is opened: its edited pictures are baked again (their
// baked copies are not part of it) and missing fonts are named.
void prepareOpenedDocument(model::Project& project, platform::Notifier& notifier);

} // namespace vexa::app
