#include <gtest/gtest.h>

#include "encode/run_frames.h"
#include "model/item_templates.h"
#include "model/project.h"

using namespace vexa;

namespace {

// A clip item as the intake makes it; no file is read.
model::TMyRec clipItem(long double readRate, long double madeRate, bool needConvert)
{
    model::TMyRec d;
    d.Text = QStringLiteral("clip.mp4");
    d.Id = QStringLiteral("Pictrues");
    d.ImageFileName = d.OriginalImageFileName = QStringLiteral("/nowhere/clip.mp4");
    d.isVideo = true;
    d.PictureDelay = 4 * model::kSecond;
    d.ReadVideoFrameRate = readRate;
    d.VideoFrameRate = madeRate;
    d.NeedConvert = needConvert;
    return d;
}

} // namespace

// A video that is one clip is announced at the clip's own rate only where a
// video can have that rate: a clip whose frames lie seconds apart, or whose
// file gives no rate, is made at the output rate, so the counts of one
// second (the fade into a clip, the edge change) never come to nothing.
TEST(RunFrames, ASoleClipKeepsItsOwnRateOnlyWhereAVideoCanHaveIt)
{
    constexpr int kOutput = 30;
    const struct {
        const char* what;
        long double read, made;
        bool convert;
        double expected;
    } cases[] = {
        {"25 fps", 25, 25, false, 25},
        {"29.97 fps", 29.97L, 30, false, 29.97},
        {"one frame a second", 1, 1, false, 1},
        {"one frame in two seconds", 0.5L, 0.5L, false, kOutput},
        {"a rate only its metadata gives", 0, 12, false, 12},
        {"no rate anywhere", 0, 0, false, kOutput},
        {"waiting for its copy, slow", 5, 5, true, 15},
        {"waiting for its copy, 59.94 fps", 59.94L, 59.94L, true, 25},
        {"waiting for its copy, no rate", 0, 0, true, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        model::Project alone;
        alone.AddNodeToList(clipItem(c.read, c.made, c.convert));
        alone.updateStatus();
        EXPECT_DOUBLE_EQ(encode::frameInputRateOf(alone, kOutput), c.expected);

        // With a picture beside it the video has the output rate.
        model::Project mixed;
        mixed.AddNodeToList(model::pictureTemplate(QStringLiteral("/nowhere/a.png"), 160, 120));
        mixed.AddNodeToList(clipItem(c.read, c.made, c.convert));
        mixed.updateStatus();
        EXPECT_DOUBLE_EQ(encode::frameInputRateOf(mixed, kOutput), kOutput);
    }
}
