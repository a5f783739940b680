#include "shell/decoration_messages.h"

#include "platform/text_format.h"
#include "shell/text_table.h"

namespace vexa::app {

namespace {

QString plainCaption(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

} // namespace

QString addPicturesFirstText(const QString& buttonCaption)
{
    return platform::formatText(langText("Selectfrm", "AddImageFirst"), {plainCaption(buttonCaption)});
}

QString editorNotReadyText(const QString& buttonCaption)
{
    return platform::formatText(langText("Selectfrm", "EditorLater"), {plainCaption(buttonCaption)});
}

} // namespace vexa::app
