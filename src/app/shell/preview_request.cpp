/*
 * Gives the preview's length check and its fixed output profile text.
 */
#include "shell/preview_request.h"

namespace vexa::app {

std::optional<QString> previewRefusalText(model::Micros videoDuration)
{
    // Exactly 120 s may still be previewed; only longer refuses.
    if (videoDuration <= kPreviewLengthLimit)
        return std::nullopt;
    return QStringLiteral("列表中图片和视频文件较多，当输入图像时长超过了 2 分钟后，效果预览功能无法使用！\n\n"
                          "这时可以直接制作输出视频文件来看效果。");
}

QString previewProfileText(const QString& outputResolution)
{
    // For "1280*720" this gives "0||mp4&mp4@1280*720&MPEG4&25&AAC&3+TB".
    return QStringLiteral("0||mp4&mp4@") + outputResolution + QStringLiteral("&MPEG4&25&AAC&3+TB");
}

} // namespace vexa::app
