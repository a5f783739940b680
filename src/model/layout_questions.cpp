/*
 * Decides which pixel-laid-out settings call for a question before a run at a given output size,
 * by comparing the sizes recorded for them with the size in force. resolutionText writes sizes as
 * "W*H"; recordedSizeDiffers reads them back through parseSizeText. layoutQuestions checks lyrics,
 * the watermark and timed texts in that order. watermarkRecordAfter keeps the watermark's record
 * in step with edits to its layers.
 */
#include "model/layout_questions.h"

#include <algorithm>

#include "model/item_templates.h"
#include "model/project.h"

namespace vexa::model {

QString resolutionText(QSize size)
{
    return QStringLiteral("%1*%2").arg(size.width()).arg(size.height());
}

bool lyricsNeedNewLayout(const Project& project, int outputWidth)
{
    return std::any_of(project.music.begin(), project.music.end(), [outputWidth](const TMyRec& item) {
        const QString width = item.LrcFrameWidth.trimmed();
        // A music item with no lyrics file, or no recorded width, never causes a question.
        if (item.LrcFileName.isEmpty() || width.isEmpty())
            return false;
        bool ok = false;
        const int made = width.toInt(&ok);
        // An unreadable width counts as different: "abc" asks, while "1280" asks only when the
        // output width is not 1280.
        return !ok || made != outputWidth;
    });
}

bool recordedSizeDiffers(const QString& recorded, QSize outputFrame)
{
    const std::optional<SizeEntry> size = parseSizeText(recorded.trimmed());
    // Records such as "", "abc" or "0*720" name no size, so they never cause a question.
    if (!size || size->width <= 0 || size->height <= 0)
        return false;
    return QSize(size->width, size->height) != outputFrame;
}

QString watermarkRecordAfter(const Decorations& before, const Decorations& after, const QString& recorded,
                             QSize outputFrame)
{
    // Once no watermark shows, the record becomes empty.
    if (!after.hasWatermark())
        return {};
    // A change to either the watermark's text layers or its sticker layers means it was laid out
    // again at the current size.
    const bool changed = before.watermarkTexts != after.watermarkTexts
        || before.watermarkStickers != after.watermarkStickers;
    return changed ? resolutionText(outputFrame) : recorded;
}

std::vector<LayoutQuestion> layoutQuestions(const Project& project, const LayoutRecords& records,
                                            QSize outputFrame)
{
    std::vector<LayoutQuestion> questions;
    const QString current = resolutionText(outputFrame);
    if (lyricsNeedNewLayout(project, outputFrame.width()))
        questions.push_back({LayoutQuestion::Kind::Lyrics, current, {}});
    // The question carries the trimmed record, as shown to the user.
    if (project.decorations.hasWatermark() && recordedSizeDiffers(records.watermarkResolution, outputFrame))
        questions.push_back({LayoutQuestion::Kind::Watermark, current, records.watermarkResolution.trimmed()});
    // Every picture item is scanned; one with a shown timed text is enough.
    const bool anyTimedTexts = std::any_of(project.pictures.begin(), project.pictures.end(),
                                           [](const TMyRec& item) { return item.hasShownTimedTexts(); });
    if (anyTimedTexts && recordedSizeDiffers(records.layersResolution, outputFrame))
        questions.push_back({LayoutQuestion::Kind::TimedTexts, current, records.layersResolution.trimmed()});
    return questions;
}

} // namespace vexa::model
