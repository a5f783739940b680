/*
 * Builds the texts shown while a variable-rate clip gets its preprocessed copy, and the text shown
 * when that copy fails.
 */
#include "shell/clip_copy_messages.h"

#include "platform/text_format.h"

namespace vexa::app {

QString clipCopyGaugeText(double percent)
{
    // %% gives a literal percent sign after the formatted number.
    return platform::formatText(QStringLiteral("视频预处理中，请稍候... %f%%"), {percent});
}

QString clipCopyWaitLabel(const QString& file)
{
    return QStringLiteral("预处理视频文件: ") + file;
}

QString clipCopyWaitExplanation(const QString& file)
{
    return platform::formatText(
        QStringLiteral("　　文件 “%s” 为动态帧率视频，需要进行预处理才能达到画面和声音完美同步。"
                       "如果要跳过此过程，只需在 “视频编辑” 里取消选中预处理选项即可。"),
        {file});
}

QString clipCopyFailedText(const QString& why)
{
    return QStringLiteral("视频预处理失败，将直接使用原视频文件：") + why;
}

} // namespace vexa::app
