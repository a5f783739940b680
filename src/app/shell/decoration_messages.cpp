#include "shell/decoration_messages.h"

#include "platform/picture_probe.h"

namespace vexa::app {

using Kind = render::DecorationNote::Kind;

QString decorationNoteText(const render::DecorationNote& note)
{
    switch (note.kind) {
    case Kind::PictureUnreadable:
        return platform::pictureProblemMessage(note.status, note.file);
    case Kind::ClipMissing:
        return platform::missingFileMessage(note.file);
    case Kind::LayerProblem:
        return note.said;
    }
    return note.file;
}

void tellDecorationNotes(platform::Notifier& notifier, const std::vector<render::DecorationNote>& notes)
{
    for (const render::DecorationNote& note : notes)
        notifier.warn(decorationNoteText(note));
}

} // namespace vexa::app
