/*
 * Turns each template note into a warning text. Most kinds fill a localized Dialog text from the
 * current TextTable with the note's file, field and value; unreadable pictures use the platform's
 * picture message instead.
 */
#include "shell/template_messages.h"

#include "platform/picture_probe.h"
#include "platform/text_format.h"
#include "shell/text_table.h"

namespace vexa::app {

using Kind = templates::TemplateNote::Kind;

QString templateNoteText(const templates::TemplateNote& n)
{
    // Argument order differs per text; for example, the background-video text takes the field
    // before the file.
    const auto dialog = [](const char* key, std::initializer_list<platform::FormatArg> args) {
        return platform::formatText(langText("Dialog", key), args);
    };
    switch (n.kind) {
    case Kind::NameRefused:
        return dialog("TemplateNameRefused", {n.file});
    case Kind::SizeRefused:
        return dialog("TemplateSizeRefused", {n.file, n.field, n.value});
    case Kind::ShowModeNotAvailable:
        return dialog("TemplateShowModeUnavailable", {n.file, n.value});
    case Kind::BackgroundVideoNotAvailable:
        return dialog("TemplateBackgroundVideoUnavailable", {n.field, n.file});
    case Kind::PictureUnreadable:
        // For this kind, value carries a platform::DecodeStatus rather than a size or mode.
        return platform::pictureProblemMessage(static_cast<platform::DecodeStatus>(n.value), n.file);
    }
    // Reached only for a kind outside the switch; the file name is shown as it is.
    return n.file;
}

void tellTemplateNotes(platform::Notifier& notifier, const std::vector<templates::TemplateNote>& notes)
{
    for (const templates::TemplateNote& note : notes)
        notifier.warn(templateNoteText(note));
}

} // namespace vexa::app
