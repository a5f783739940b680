/*
 * Formats the warnings for output profiles that cannot be used, from the language table's dialog
 * texts.
 */
#include "shell/profile_messages.h"

#include "platform/text_format.h"
#include "shell/text_table.h"

namespace vexa::app {

QString storedProfileRefusedText(const encode::ProfileTable::Refusal& refusal)
{
    // The row is widened to long long to match the format arguments.
    return platform::formatText(langText("Dialog", "StoredProfileRefused"),
                                {static_cast<long long>(refusal.row), refusal.why});
}

QString documentProfileRefusedText(const QString& why)
{
    return platform::formatText(langText("Dialog", "DocumentProfileRefused"), {why});
}

} // namespace vexa::app
