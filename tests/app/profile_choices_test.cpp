/*
 * Tests for the profile text helpers used by the output settings and the main window labels. The
 * texts used here take the form caption, "||", the extensions, "@", then size, video codec, frame
 * rate, audio codec and an optional class joined by '&'. After a '+' come four '&'-separated
 * lists, each with entries separated by '|'. profileChoices turns such a text into entry lists
 * with selected indices, and uses the built-in lists wherever a profile's own list is empty.
 * composeProfile writes chosen values back, keeping the caption, extensions and lists. Two of the
 * tests read delivered profiles from VXZPV.vxm.
 */
#include <gtest/gtest.h>

#include "platform/ini_file.h"
#include "shell/profile_choices.h"

using namespace vexa::app;

namespace {

// Returns the delivered profile stored under the key row in the Profile section.
QString delivered(int row)
{
    return vexa::platform::IniFile(QStringLiteral(VEXA_SOURCE_DATA_DIR "/VXZPV.vxm"))
        .readString(QStringLiteral("Profile"), QString::number(row));
}

// The four lists of the delivered HD profile: sizes, video codecs, frame rates and audio codecs.
const QString kHdLists = QStringLiteral(
    "1280*720|800*450|960*540|1024*576|1440*810|1600*900|1920*1080&H264|MPEG4&15|20|25|29.97|30&AAC|MP3");

} // namespace

TEST(ProfileChoices, BuiltInSizesCoverTwelveWidthsInThreeRatios)
{
    const QStringList& sizes = builtInSizeEntries();
    // Twelve widths times three ratios gives 36 entries. Each width lists its ratios in a fixed
    // order.
    ASSERT_EQ(sizes.size(), 36);
    EXPECT_EQ(sizes.first(), "320*240(4:3)");
    EXPECT_EQ(sizes.at(1), "320*214(3:2)");
    // Index 25 is 8 * 3 + 1, the second ratio (3:2) of the ninth width.
    EXPECT_EQ(sizes.at(25), "1280*852(3:2)");
    EXPECT_EQ(sizes.last(), "1920*1080(16:9)");
    // sizeOfEntry removes the ratio part and keeps the bare size.
    EXPECT_EQ(sizeOfEntry(sizes.at(25)), "1280*852");
}

TEST(ProfileChoices, AProfileWithItsOwnListsOffersThemWithRatios)
{
    const QString text = delivered(1);
    ASSERT_TRUE(text.endsWith("+" + kHdLists)) << text.toStdString();
    const auto c = profileChoices(text);
    ASSERT_TRUE(c);
    // The profile's own sizes get a ratio after a space, unlike the built-in entries.
    EXPECT_EQ(c->sizes.entries, QStringList({"1280*720 (16:9)", "800*450 (16:9)", "960*540 (16:9)",
                                             "1024*576 (16:9)", "1440*810 (16:9)", "1600*900 (16:9)",
                                             "1920*1080 (16:9)"}));
    EXPECT_EQ(c->sizes.selected, 0);
    EXPECT_FALSE(c->customSize);
    EXPECT_EQ(c->videoCodecs.entries, QStringList({"H264", "MPEG4"}));
    EXPECT_EQ(c->videoCodecs.selected, 0);
    EXPECT_EQ(c->frameRates.entries, QStringList({"15", "20", "25", "29.97", "30"}));
    // The profile's frame rate of 25 is at index 2 of its own list.
    EXPECT_EQ(c->frameRates.selected, 2);
    EXPECT_EQ(c->audioCodecs.entries, QStringList({"AAC", "MP3"}));
    EXPECT_EQ(c->audioCodecs.selected, 0);
    EXPECT_EQ(c->quality, 1);   // class 3
}

TEST(ProfileChoices, EmptyListsGiveTheDialogsOwnAndSelectTheProfilesValues)
{
    struct Case {
        QString text;
        // size is the selected built-in index. custom is the size expected when no entry matches.
        int size;                 // -1: the custom size
        QSize custom;
        QStringList videos;
        int video, rate, audio, quality;
    };
    const Case cases[] = {
        // No class: the best quality.
        {"A||mp4&mp4@960*540&MPEG4&30&MP3+&&&", 17, {}, {"MPEG4"}, 0, 5, 0, 0},
        // A size that only looks like an entry ("280*720" is not "1280*720")
        // and a codec the list lacks are offered as they are.
        {"B||mp4&mp4@280*720&H264&29.97&aac&8+&&&", -1, {280, 720}, {"MPEG4", "H264"}, 1, 4, 1, 3},
        // An automatic size selects the last entry; an unknown class keeps
        // the quality as it is.
        {"C||mp4&mp4@自动&MPEG4&25&AAC&2+&&&", 35, {}, {"MPEG4"}, 0, 3, 1, -1},
    };
    for (const Case& c : cases) {
        const auto got = profileChoices(c.text);
        ASSERT_TRUE(got) << c.text.toStdString();
        EXPECT_EQ(got->sizes.entries, builtInSizeEntries());
        EXPECT_EQ(got->sizes.selected, c.size) << c.text.toStdString();
        EXPECT_EQ(got->customSize.value_or(QSize()), c.custom) << c.text.toStdString();
        EXPECT_EQ(got->videoCodecs.entries, c.videos) << c.text.toStdString();
        EXPECT_EQ(got->videoCodecs.selected, c.video) << c.text.toStdString();
        EXPECT_EQ(got->frameRates.entries, defaultFrameRates());
        EXPECT_EQ(got->frameRates.selected, c.rate) << c.text.toStdString();
        EXPECT_EQ(got->audioCodecs.selected, c.audio) << c.text.toStdString();
        EXPECT_EQ(got->quality, c.quality) << c.text.toStdString();
    }
    // Text without the profile's form gives no choices at all.
    EXPECT_FALSE(profileChoices("no profile"));
}

TEST(ProfileChoices, TheDeliveredAutomaticProfileSelectsTheLastSize)
{
    const QString text = delivered(4);
    const auto c = profileChoices(text);
    ASSERT_TRUE(c) << text.toStdString();
    EXPECT_EQ(c->sizes.selected, 35);
    // The automatic profile selects the last built-in size, and composing with that entry writes
    // 1920*1080. Quality 1 is written back as class 3.
    const QString composed = composeProfile(text, sizeOfEntry(c->sizes.entries.at(c->sizes.selected)), "H264",
                                            "25", "AAC", c->quality);
    EXPECT_TRUE(composed.contains("@1920*1080&H264&25&AAC&3+")) << composed.toStdString();
}

TEST(ProfileChoices, OkKeepsCaptionFormatExtensionAndLists)
{
    const QString text = delivered(1);
    const QString caption = profileCaption(text);
    // Quality 2 is written as class 5 and quality 3 as class 8. The caption, extensions and lists
    // come through unchanged.
    EXPECT_EQ(composeProfile(text, "960*540", "MPEG4", "30", "MP3", 2),
              caption + "||mp4&mp4@960*540&MPEG4&30&MP3&5+" + kHdLists);
    EXPECT_EQ(composeProfile(text, customSizeText(1001, 99), "H264", "25", "AAC", 3),
              caption + "||mp4&mp4@1000*100&H264&25&AAC&8+" + kHdLists);
    // No quality entry chosen: the class stays.
    EXPECT_EQ(composeProfile("A||avi&avi@640*480&MPEG4&25&MP3+&&&", "640*480", "MPEG4", "25", "MP3", -1),
              "A||avi&avi@640*480&MPEG4&25&MP3&0+&&&");
    // Text that does not parse composes to an empty string.
    EXPECT_EQ(composeProfile("not a profile", "640*480", "MPEG4", "25", "MP3", 0), "");
}

TEST(ProfileChoices, TheCustomSizeIsEvenAndWithinItsBounds)
{
    EXPECT_EQ(customSizeText(1280, 852), "1280*852");
    // Odd values are made even and results are held between 100 and 5120: 1001 becomes 1000, 99
    // becomes 100, 9999 becomes 5120 and -5 becomes 100.
    EXPECT_EQ(customSizeText(1001, 99), "1000*100");
    EXPECT_EQ(customSizeText(9999, -5), "5120*100");
}

TEST(ProfileChoices, MainWindowLabelsShowCaptionSizeAndRatio)
{
    const QString hd = delivered(1);
    EXPECT_EQ(profileSizeLabel(hd), "输出视频分辨率：1280*720 (16:9)");
    EXPECT_EQ(profileFormatLabel(hd), "输出视频格式：" + profileCaption(hd));
    EXPECT_EQ(profileCaption(hd), "高清主图视频 1280×720（MP4 H.264）");
    // The automatic profile shows the word for automatic in place of a size.
    EXPECT_EQ(profileSizeLabel(delivered(4)), "输出视频分辨率：自动");
    EXPECT_EQ(profileSizeLabel("X||mp4&mp4@1280*852&H264&25&AAC&3+&&&"), "输出视频分辨率：1280*852 (3:2)");
}

TEST(ProfileChoices, TheSecondVideoCodecPinsTheSizeOfTheFirstProfiles)
{
    // The first argument is the profile and the second the video codec index. Of these cases, only
    // profile 1 with codec 1 locks the size.
    EXPECT_TRUE(sizeLockedByVideoCodec(1, 1));
    EXPECT_FALSE(sizeLockedByVideoCodec(1, 0));
    EXPECT_FALSE(sizeLockedByVideoCodec(7, 1));
}
