/*
 * Builds the texts one row of the picture list shows. A row's resolution is the crop size when the
 * item has a usable crop, otherwise its stored size, followed by the aspect ratio. A shape hint is
 * raised when that ratio does not match the output size and automatic cropping is off. Clips then
 * fill the four detail texts with length, frame rate, sound length and channels and return early.
 * Pictures fill them with transition, motion and display time, where row 0 shows a cut with no
 * transition time and folds its entry time into display time, plus the first timed text.
 */
#include "shell/picture_row_texts.h"

#include <QFileInfo>
#include <cmath>

#include "encode/aspect_ratio.h"
#include "model/duration_text.h"
#include "model/layer_codec.h"
#include "render/motion_list.h"
#include "platform/text_format.h"
#include "transitions/catalogue.h"

namespace vexa::app {

namespace {

QString seconds(model::Micros us)
{
    // One decimal place: 2500000 µs gives "2.5".
    return QString::number(static_cast<double>(us) / 1e6, 'f', 1);
}

bool hasCrop(const model::TMyRec& item)
{
    // Clips count as cropped for any non-zero mode, pictures for any mode of zero or more.
    const bool cropped = item.isClip() ? item.CutImageMode != 0 : item.CutImageMode >= 0;
    // A crop without a width or height says nothing about the shape.
    return cropped && std::floor(item.CutWidth) >= 1 && std::floor(item.CutHeight) >= 1;
}

// The shape advice, when the option to crop by itself is off.
void adviseShape(const QString& resolution, const RowTextContext& context, PictureRowTexts& t)
{
    // With automatic cropping on, no advice is given at all.
    if (context.autoCutImage)
        return;
    const auto both = [&](const QString& aspect) {
        return resolution.contains(aspect) && context.outputResolution.contains(aspect);
    };
    // No warning only when both labels carry the same "(1:1)" or both carry "(3:4)"; any other
    // pairing warns.
    if (both(QStringLiteral("(1:1)")) || both(QStringLiteral("(3:4)")))
        return;
    t.resolutionWarning = true;
    // The hint names 1:1 only when the output is square. Any other output, such as one marked
    // "(16:9)", gets the 3:4 hint.
    t.resolutionHint = context.outputResolution.contains(QStringLiteral("(1:1)"))
                           ? QStringLiteral("建议裁剪为 1:1 的方形图片")
                           : QStringLiteral("建议裁剪为 3:4 的图片");
}

QString firstShownText(const model::TMyRec& item)
{
    const std::vector<model::ShownText> texts = model::shownTextLayers(item.VideoAddTexts);
    // Only the first of the shown layers is used; no layers gives an empty string.
    return texts.empty() ? QString() : texts.front().text;
}

} // namespace

QString itemResolutionText(const model::TMyRec& item)
{
    long long w = item.ImageSizeW;
    long long h = item.ImageSizeH;
    // A crop replaces the file size, its sides floored to whole pixels.
    if (hasCrop(item)) {
        w = static_cast<long long>(std::floor(item.CutWidth));
        h = static_cast<long long>(std::floor(item.CutHeight));
    }
    QString text = QStringLiteral("%1*%2").arg(w).arg(h);
    // A zero or negative side leaves just "W*H", with no ratio.
    if (w > 0 && h > 0)
        text += QStringLiteral(" (") + encode::AspectRatioText(static_cast<double>(w) / static_cast<double>(h)) +
                QStringLiteral(")");
    return text;
}

PictureRowTexts pictureRowTexts(const model::TMyRec& item, int row, const RowTextContext& context)
{
    PictureRowTexts t;
    const QString resolution = itemResolutionText(item);
    t.resolution = platform::formatText(item.isClip() ? QStringLiteral("视频分辨率：%s")
                                                      : QStringLiteral("图片分辨率：%s"),
                                        {resolution});
    adviseShape(resolution, context, t);
    // Rows are shown one-based: row 0 reads ".1.".
    t.rowNumber = QStringLiteral(".%1.").arg(row + 1);
    // The tooltip always gives the file's own size, even when the row shows a crop.
    t.tooltip = QStringLiteral("序号：%1\n文件名：%2\n分辨率：%3*%4")
                    .arg(row + 1)
                    .arg(QFileInfo(item.OriginalImageFileName).fileName())
                    .arg(item.ImageSizeW)
                    .arg(item.ImageSizeH);
    // Clips return here, so timedText and firstTimedText stay empty for them.
    if (item.isClip()) {
        t.second = QStringLiteral("视频时长：  ") + model::durationText(item.PictureDelay);
        t.third = QStringLiteral("视频帧率： ") + QString::number(static_cast<double>(item.VideoFrameRate), 'f', 3);
        t.fourth = QStringLiteral("音频时长：  ") + model::durationText(item.VideoAudioDuration);
        t.fifth = platform::formatText(QStringLiteral("声道数量： %d"), {item.VideoAudioChannels});
        return t;
    }
    // The first row enters from an empty screen: it shows the cut, not its stored effect.
    const int transition = row == 0 ? transitions::kCutEffect : item.TransitionID;
    t.second = platform::formatText(QStringLiteral("转场效果：  %.3d -  %s"),
                                    {transition, transitions::effectName(transition)});
    // The first row enters from an empty screen: its short entry counts as display.
    t.third = QStringLiteral("转场时长： %1      秒").arg(row == 0 ? seconds(0) : seconds(item.TransitionDelay));
    t.fourth = QStringLiteral("显示方式：  ") + render::motionEntryText(render::motionEntryIndex(item));
    t.fifth = QStringLiteral("显示时长： %1      秒")
                  .arg(seconds(row == 0 ? item.PictureDelay + item.TransitionDelay : item.PictureDelay));
    t.firstTimedText = firstShownText(item);
    t.timedText = QStringLiteral("动态文字： ") + t.firstTimedText;
    return t;
}

} // namespace vexa::app
