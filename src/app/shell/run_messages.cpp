/*
 * Maps a run refusal to the message kind and text the user sees and shows it through the notifier.
 * Most kinds format a dialog text from the language table with the refusal's file, other file,
 * free space or detail. Low disk space is only a warning; every other kind is an error. Kinds not
 * handled in the switch, including None, fall back to the bare detail.
 */
#include "shell/run_messages.h"

#include "platform/text_format.h"
#include "shell/text_table.h"

namespace vexa::app {

using Kind = encode::RunRefusal::Kind;

RunRefusalMessage runRefusalMessage(const encode::RunRefusal& r)
{
    const auto dialog = [](const char* key, std::initializer_list<platform::FormatArg> args) {
        return platform::formatText(langText("Dialog", key), args);
    };
    switch (r.kind) {
    case Kind::None:
        break;
    case Kind::NothingToMake:
        return {platform::MessageKind::Error, langText("Dialog", "RunNothingToMake")};
    case Kind::TooLong:
        // The detail is shown as it is, with no table text around it.
        return {platform::MessageKind::Error, r.detail};
    case Kind::ProfileRefused:
        return {platform::MessageKind::Error, dialog("RunProfileRefused", {r.detail})};
    case Kind::OutputIsInput:
        return {platform::MessageKind::Error, dialog("RunOutputIsInput", {r.file, r.other})};
    case Kind::OutputExists:
        return {platform::MessageKind::Error, dialog("RunOutputExists", {r.file})};
    case Kind::FolderNotCreated:
        return {platform::MessageKind::Error, dialog("RunFolderNotCreated", {r.file})};
    case Kind::LowDiskSpace:
        return {platform::MessageKind::Warning,
                dialog("RunLowDiskSpace", {r.file, r.freeMb, QStringLiteral("\n\n")})};
    case Kind::SoundUnreadable:
    case Kind::EncoderRefused:
        return {platform::MessageKind::Error, langText("Dialog", "Error") + QStringLiteral(" : ") + r.detail};
    }
    // Reached for None and for any kind not handled above.
    return {platform::MessageKind::Error, r.detail};
}

void tellRunRefusal(platform::Notifier& notifier, const encode::RunRefusal& refusal)
{
    const RunRefusalMessage message = runRefusalMessage(refusal);
    // A single OK button, which is also the default answer.
    notifier.ask(message.kind, message.text, platform::Buttons::Ok, platform::Answer::Ok);
}

} // namespace vexa::app
