/*
 * Words the questions raised when the output size differs from the one the lyrics, watermark or
 * timed texts were laid out for. One function builds each question's text; the other two either
 * ask the questions in turn as Yes/No boxes or only warn with them.
 */
#include "shell/layout_messages.h"

#include "platform/notifier.h"
#include "platform/text_format.h"
#include "shell/editor_messages.h"

namespace vexa::app {

namespace {

// Fed to the %s placeholders so that the closing question stands as its own paragraph.
const QString kLineBreaks = QStringLiteral("\n\n");

} // namespace

QString layoutQuestionText(const model::LayoutQuestion& q)
{
    switch (q.kind) {
    case model::LayoutQuestion::Kind::Lyrics:
        return platform::formatText(QStringLiteral("您已修改了输出视频分辨率，之前设置好的歌词参数需要调整才能适合当前的输出分辨率。"
                                                   "%s您是否还要继续？"),
                                    {kLineBreaks});
    case model::LayoutQuestion::Kind::Watermark:
        // Positional placeholders: %0 takes the current size, %1 the recorded size and %2 the line
        // breaks.
        return platform::formatText(QStringLiteral("您已修改输出视频分辨率为%0:s，此前视频水印参数设置是在%1:s分辨率下进行的，"
                                                   "%2:s该参数需要重新调整才能适合当前分辨率，否则可能出现显示不正确的现象。"
                                                   "要继续吗？"),
                                    {q.current, q.recorded, kLineBreaks});
    case model::LayoutQuestion::Kind::TimedTexts:
        // Timed texts reuse the editor's resolution-change message, and the continue question is
        // appended with no break.
        return timedTextsResolutionChangedText(q.current, q.recorded) + QStringLiteral("要继续吗？");
    }
    // Reached only for a value that matches none of the listed kinds, which gives an empty text.
    return {};
}

bool askLayoutQuestions(platform::Notifier& notifier, const std::vector<model::LayoutQuestion>& questions)
{
    for (const model::LayoutQuestion& q : questions)
        if (!notifier.confirm(layoutQuestionText(q)))
            return false;
    return true;
}

void warnLayoutQuestions(platform::Notifier& notifier, const std::vector<model::LayoutQuestion>& questions)
{
    for (const model::LayoutQuestion& q : questions)
        notifier.warn(layoutQuestionText(q));
}

} // namespace vexa::app
