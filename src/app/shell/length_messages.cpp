/*
 * Builds the warning for each way a run's header, trailer or pictures came out shorter or longer
 * than asked; tellLengthChanges shows the changes one by one, in order, as warnings.
 */
#include "shell/length_messages.h"

#include "model/duration_text.h"
#include "platform/text_format.h"

namespace vexa::app {

QString lengthChangeText(const model::LengthChange& change)
{
    using Kind = model::LengthChange::Kind;
    using model::durationText;
    // Chooses between the header and trailer words; the pictures-cut message does not use them.
    const QString segment = change.header ? QStringLiteral("片头") : QStringLiteral("片尾");
    switch (change.kind) {
    case Kind::OutOfRange:
        return platform::formatText(QStringLiteral("%s时长 %s 不在 2～100 秒之间，按 %s 制作。"),
                                    {segment, durationText(change.asked), durationText(change.kept)});
    case Kind::ClipOverMaximum:
        return platform::formatText(QStringLiteral("%s视频“%s”长于 100 秒，只使用其前 100 秒。"),
                                    {segment, change.file});
    case Kind::ClipOverLimit:
        return platform::formatText(QStringLiteral("%s视频“%s”超出视频总长度限制，只使用其前 %s。"),
                                    {segment, change.file, durationText(change.kept)});
    case Kind::PicturesCut:
        // Leaves the switch to the shared return below, which also serves any kind not listed.
        break;
    }
    return platform::formatText(QStringLiteral("片头、图片和片尾共长 %s，超过 60 秒的限制：图片只显示前 %s。"),
                                {durationText(change.asked), durationText(change.kept)});
}

void tellLengthChanges(platform::Notifier& notifier, const std::vector<model::LengthChange>& changes)
{
    for (const model::LengthChange& change : changes)
        notifier.warn(lengthChangeText(change));
}

} // namespace vexa::app
