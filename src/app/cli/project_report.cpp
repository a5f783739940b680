/*
 * Writes a plain-text report of a project to the given stream: an aligned table of pictures with
 * their sizes, transition, times and motion, one line per music item, then the image and audio
 * totals and whether the length limit is on.
 */
#include "cli/project_report.h"

#include "model/duration_text.h"
#include "model/music_list_texts.h"
#include "model/project.h"
#include "model/timeline.h"

namespace vexa::cli {

namespace {

// Divides by kSecond as a double, so the %8.1f columns show fractions: a value of one and a half
// kSecond prints as 1.5.
double seconds(model::Micros us) { return static_cast<double>(us) / model::kSecond; }

} // namespace

void printProjectReport(const model::Project& project, std::FILE* out)
{
    using namespace model;
    // The header widths match the row format below so the columns line up; the motion column shows
    // kind/direction, and clips get a trailing "clip".
    std::fprintf(out, "%-4s %-28s %-11s %6s %8s %8s %7s\n", "#", "picture", "size", "effect",
                 "entry s", "show s", "motion");
    int position = 0;
    for (const TMyRec& item : project.pictures) {
        const QString size = QStringLiteral("%1x%2").arg(item.ImageSizeW).arg(item.ImageSizeH);
        std::fprintf(out, "%-4d %-28s %-11s %6d %8.1f %8.1f %4d/%d%s\n", ++position,
                     qUtf8Printable(item.Text), qUtf8Printable(size), item.TransitionID,
                     seconds(item.TransitionDelay), seconds(item.PictureDelay), item.motionKind,
                     item.motionDirection, item.isVideo ? "  clip" : "");
    }
    // The music rows pass a 0-based position to musicCellText, unlike the 1-based picture numbers
    // above.
    position = 0;
    for (const TMyRec& item : project.music) {
        std::fprintf(out, "music %-30s %-8s %s\n",
                     qUtf8Printable(musicCellText(item, position, MusicColumn::Source)),
                     qUtf8Printable(musicCellText(item, position, MusicColumn::Format)),
                     qUtf8Printable(musicCellText(item, position, MusicColumn::Duration)));
        ++position;
    }
    const StatusTexts status = statusTexts(project.timeline);
    // The warning note is appended to the image-time line only when statusTexts sets
    // imageTimeWarning.
    std::fprintf(out, "%s%s\n%s\n", qUtf8Printable(status.imageTime),
                 status.imageTimeWarning ? "(超过 60 秒)" : "", qUtf8Printable(status.audioTime));
    std::fprintf(out, "length limit: %s\n",
                 project.lengthLimit.ZPVLengthLimited ? "60 s" : "off");
}

} // namespace vexa::cli
