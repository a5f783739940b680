/*
 * Turns decoration notes into warnings, and builds the prompt that asks for pictures before a
 * decoration button can be used.
 */
#include "shell/decoration_messages.h"

#include "platform/picture_probe.h"
#include "platform/text_format.h"
#include "shell/text_table.h"

namespace vexa::app {

namespace {

using Kind = render::DecorationNote::Kind;

QString plainCaption(QString caption)
{
    // The & accelerator marks are removed so the caption reads as plain text: "&Text" becomes
    // "Text".
    return caption.remove(QLatin1Char('&'));
}

} // namespace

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
    // This is reached only for a kind value outside the three cases, and then the file name is
    // shown.
    return note.file;
}

void tellDecorationNotes(platform::Notifier& notifier, const std::vector<render::DecorationNote>& notes)
{
    for (const render::DecorationNote& note : notes)
        notifier.warn(decorationNoteText(note));
}

QString addPicturesFirstText(const QString& buttonCaption)
{
    return platform::formatText(langText("Selectfrm", "AddImageFirst"), {plainCaption(buttonCaption)});
}

} // namespace vexa::app
