/*
 * Turns bake notes into the warning text for pictures whose edits could not be baked.
 */
#include "shell/bake_messages.h"

namespace vexa::app {

QString bakeNoteText(const render::BakeNote& note)
{
    QString text = QStringLiteral("图片 “%1” 的编辑效果无法生成，视频中将显示原图。").arg(note.file);
    // A reason, when one is given, goes on its own line under the file sentence.
    if (!note.said.isEmpty())
        text += QLatin1Char('\n') + note.said;
    return text;
}

void tellBakeNotes(platform::Notifier& notifier, const std::vector<render::BakeNote>& notes)
{
    for (const render::BakeNote& note : notes)
        notifier.warn(bakeNoteText(note));
}

} // namespace vexa::app
