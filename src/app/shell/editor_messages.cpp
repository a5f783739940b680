/*
 * Builds the Chinese texts the picture editor shows, either by joining literal pieces around
 * quoted names or through `platform::formatText` with printf-like and indexed specifiers. Several
 * texts get their blank line by passing "\n\n" as an argument filled in at a `%s`, rather than
 * writing it into the pattern.
 */
#include "shell/editor_messages.h"

#include "platform/text_format.h"
#include "transitions/catalogue.h"

namespace vexa::app {

namespace {

QString quoted(const QString& text)
{
    // Wraps the text in plain ASCII double quotes.
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

QString transitionListText(int number)
{
    // The number is zero-padded to three digits, so 7 reads "007 - " followed by the effect's
    // name.
    return platform::formatText(QStringLiteral("%.3d - %s"), {number, transitions::effectName(number)});
}

QString sceneTransitionOnlyText(const QString& templateName, const QString& allowedTransition)
{
    return QStringLiteral("当前的场景模版 ") + quoted(templateName) + QStringLiteral(" 只能使用 ") +
           quoted(allowedTransition) + QStringLiteral(" 的图片转场效果。");
}

QString sceneNoStillDisplayText(const QString& templateName)
{
    return QStringLiteral("当前的场景模版 ") + quoted(templateName) + QStringLiteral(" 不能使用 ") +
           quoted(QStringLiteral("静态显示")) + QStringLiteral(" 的图片显示方式。");
}

QString displayTimeTooShortText(int texts, model::Micros need)
{
    // The second seconds figure refers back by index to argument 1, so one value fills both
    // places.
    return platform::formatText(
        QStringLiteral("此图片已添加了 %d 条动态文字，经测算这些文字的动画显示约需要 %.1f 秒时间，%s为了保证显示效果，"
                       "建议设置“图片展示时长”比 %1:.1f 秒时间长一些为好。"),
        {texts, static_cast<double>(need) / model::kSecond, QStringLiteral("\n\n")});
}

QString clipHasNoTimedTextsText()
{
    // The leading and trailing spaces are part of the message.
    return QStringLiteral("   视频文件不支持添加动态文字！  ");
}

QString clipNotEditableText()
{
    return QStringLiteral("   此处不支持对视频文件的处理！  ");
}

QString timedTextsIntroText()
{
    return platform::formatText(QStringLiteral("添加图片动态文字功能是在展示图片的同时显示一些说明文字，您可%s"
                                               "以随意设置文字位置等参数，同时选择文字的飞入飞出动态效果。"),
                                {QStringLiteral("\n\n")});
}

QString timedTextsResolutionChangedText(const QString& current, const QString& recorded)
{
    // Indices 0, 1 and 2 pick the current size, the recorded size and the blank line.
    return platform::formatText(QStringLiteral("您已修改输出视频分辨率为%0:s，此前所有图片动态文字相关参数设置是在%1:s"
                                               "分辨率下进行的，%2:s因此所有图片动态文字需要重新设置才能适合当前分辨率，"
                                               "否则可能出现显示不正确的现象。"),
                                {current, recorded, QStringLiteral("\n\n")});
}

QString unreadableStickerText(const QString& path)
{
    return platform::formatText(QStringLiteral("读取文件 %s 出错。可能文件已损坏或不支持此格式！"), {path});
}

} // namespace vexa::app
