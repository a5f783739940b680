/*
 * Checks the frame-size helpers against fixed tables. The cases cover the automatic size for a
 * reference picture on a given screen, the run frame taken from an output profile, and the width
 * and resolution texts written back for a profile. Aspect-ratio texts are checked the same way,
 * along with the empty text returned for ratios that are not positive and finite.
 */
#include <gmock/gmock.h>

#include "encode/aspect_ratio.h"
#include "encode/frame_size.h"

#include <cmath>
#include <limits>

using namespace vexa::encode;

namespace {

// Formats a size as "W*H", the same form the profiles use, so results compare as text.
std::string text(QSize size) { return QStringLiteral("%1*%2").arg(size.width()).arg(size.height()).toStdString(); }

// A profile whose size field holds the automatic marker instead of a W*H pair.
const QString kAuto = QStringLiteral("A||mp4&mp4@自动&H264&25&AAC&3+");

} // namespace

TEST(FrameSize, AutomaticSizeOnAFullHdScreen)
{
    // The picture is scaled to fit within the screen with its ratio kept, and portrait pictures
    // are laid landscape. For example, 4000x3000 gives 1440x1080 (1080 * 4/3), 4000x1000 gives
    // 1920x480, and 1080x1920 gives 1920x1080.
    const struct {
        QSize reference;
        const char* expected;
    } cases[] = {
        {{4000, 3000}, "1440*1080"}, {{1000, 800}, "1000*800"},   {{801, 601}, "800*600"},
        {{3000, 4000}, "1440*1080"}, {{1080, 1920}, "1920*1080"}, {{4000, 1000}, "1920*480"},
        {{1000, 1000}, "1000*1000"},
        // No picture yet, or a picture of a few pixels: still a usable frame.
        {{0, 0}, "1280*720"},        {{1, 1}, "16*16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(text(automaticFrameSize(c.reference, kDefaultScreenSize)), c.expected);
    }
    // Another screen; an odd or empty screen size is made usable.
    EXPECT_EQ(text(automaticFrameSize({4000, 3000}, {1366, 768})), "1024*768");
    // A screen of 1367x769 behaves like 1366x768, and an empty screen falls back to the full HD
    // result of 1440x1080.
    EXPECT_EQ(text(automaticFrameSize({4000, 3000}, {1367, 769})), "1024*768");
    EXPECT_EQ(text(automaticFrameSize({4000, 3000}, {0, 0})), "1440*1080");
}

TEST(FrameSize, RunFrameFromTheProfileSize)
{
    const struct {
        const char* profile;
        const char* frame;
    } cases[] = {
        {"A||mp4&mp4@1280*720&H264&25&AAC&3+", "1280*720"},
        {"A||mp4&mp4@自动&H264&25&AAC&3+", "1440*1080"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        // outputRecord returns a variant. Only the OutputRecord alternative can be handed to
        // runFrameOf.
        const auto record = outputRecord(QString::fromUtf8(c.profile));
        ASSERT_TRUE(std::holds_alternative<OutputRecord>(record));
        EXPECT_EQ(text(runFrameOf(std::get<OutputRecord>(record), {4000, 3000})), c.frame);
    }
}

TEST(FrameSize, OutputWidthAndResolutionTexts)
{
    // The width starts as "old" so the first call can show that it overwrites the value.
    QString width = QStringLiteral("old"), resolution;
    ASSERT_TRUE(GetOutputFrameWidth(QStringLiteral("A||mp4&mp4@800*600&H264&25&AAC&3+"), width, resolution,
                                    std::nullopt, {}));
    EXPECT_EQ(width, "800");
    EXPECT_EQ(resolution, "800*600");

    // Automatic without a landscape picture: the width stays.
    ASSERT_TRUE(GetOutputFrameWidth(kAuto, width, resolution, std::nullopt, {}));
    EXPECT_EQ(width, "800");
    EXPECT_EQ(resolution, "自动");

    // For an automatic profile the size follows the picture. 1500x1200 gives 1350x1080, since
    // 1500*1080/1200 = 1350. 1001x1079 gives 1000x1078, one less on each side.
    const struct {
        QSize picture;
        const char* width;
        const char* resolution;
    } cases[] = {
        {{4000, 3000}, "1440", "1440*1080"}, {{4000, 1000}, "1920", "1920*480"},
        {{1000, 800}, "1000", "1000*800"},   {{1001, 1079}, "1000", "1000*1078"},
        {{1500, 1200}, "1350", "1350*1080"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resolution);
        ASSERT_TRUE(GetOutputFrameWidth(kAuto, width, resolution, c.picture, c.picture));
        EXPECT_EQ(width.toStdString(), c.width);
        EXPECT_EQ(resolution.toStdString(), c.resolution);
    }
    // The reference may not be known yet: the picture stands in for it.
    ASSERT_TRUE(GetOutputFrameWidth(kAuto, width, resolution, QSize(4000, 3000), QSize()));
    EXPECT_EQ(resolution, "1440*1080");

    // A size field with extra text after the size is rejected, and the resolution keeps its value
    // from the previous call.
    EXPECT_FALSE(GetOutputFrameWidth(QStringLiteral("A||mp4&mp4@1*1 -y&H264&25&AAC&3+"), width, resolution,
                                     std::nullopt, {}));
    EXPECT_EQ(resolution, "1440*1080");
}

TEST(AspectRatio, ExamplesTable)
{
    // The texts are not always the exactly reduced fraction: 1366x768 gives 16:9, and 1000x500
    // gives "2" with no colon.
    const struct {
        double w, h;
        const char* text;
    } cases[] = {
        {1280, 720, "16:9"},  {640, 480, "4:3"},      {480, 320, "3:2"},       {1280, 852, "3:2"},
        {320, 214, "133:89"}, {1024, 682, "305:203"}, {720, 1280, "9:16"},     {1280, 1280, "1:1"},
        {1000, 500, "2"},     {600, 800, "3:4"},       {1920, 1080, "16:9"},    {1366, 768, "16:9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AspectRatioText(c.w / c.h).toStdString(), c.text);
    }
}

TEST(AspectRatio, NoTextForRatiosThatAreNotPositive)
{
    // Zero, negative, NaN, infinity and a huge finite 1e300 all give an empty text.
    for (double x : {0.0, -1.5, std::nan(""), std::numeric_limits<double>::infinity(), 1e300})
        EXPECT_TRUE(AspectRatioText(x).isEmpty()) << x;
}
