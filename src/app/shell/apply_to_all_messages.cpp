/*
 * Supplies the fixed Chinese message texts of the apply-to-all commands. The title comes from the
 * language table, and the timed text question is built around the caption of the chosen part.
 */
#include "shell/apply_to_all_messages.h"

#include "shell/text_table.h"

namespace vexa::app {

QString keptTimeForTimedTextsText()
{
    return QStringLiteral("有部分图片添加了动态文字，软件保留了这些图片展示时长参数，从而保证文字展示效果。");
}

QString applyToAllTitle()
{
    // The caption is looked up in the language table, then passed through titledCaption.
    return titledCaption(langText("Editfrm", "ApplyToAll"));
}

QString layersOnOtherSizesText()
{
    return QStringLiteral("列表中图片的尺寸不尽相同，文字和图片按像素位置应用到所有图片，在尺寸不同的图片上位置和大小可能"
                          "与当前图片不一致，请应用后逐一查看。");
}

QString timedTextCommandCaption(model::TimedTextPart part)
{
    switch (part) {
    case model::TimedTextPart::EnterEffect:
        return QStringLiteral("应用当前【文字进入效果】设置到所有");
    case model::TimedTextPart::ExitEffect:
        return QStringLiteral("应用当前【文字退出效果】设置到所有");
    case model::TimedTextPart::AllParameters:
        // AllParameters leaves the switch and takes the return after it, which also covers any
        // value the switch does not list.
        break;
    }
    return QStringLiteral("应用当前动态文字全部参数设置到所有");
}

QString timedTextApplyQuestion(model::TimedTextPart part)
{
    // The question wraps the part's caption, so it follows any change to timedTextCommandCaption.
    return QStringLiteral("确定要") + timedTextCommandCaption(part) + QStringLiteral("图片吗？（文字内容不更改）");
}

QString timedTextAppliedText()
{
    return QStringLiteral("　　　应用到所有成功！　　　");
}

} // namespace vexa::app
