/*
 * Checks the model's timeline arithmetic through its public functions: the duration and clock
 * texts, the scan that Project::updateStatus runs over the picture and music lists into the
 * Timeline and the PicPram grid, the status texts built from a Timeline, and runLengths, which
 * fits header and trailer segments around the picture run under an optional length limit. Most
 * tests build a Project or a bare Timeline by hand, call one function and compare each field it
 * fills. The scan tests call updateStatus after every change to the lists and before reading the
 * timeline or the grid.
 */
#include <gmock/gmock.h>

#include "model/duration_text.h"
#include "model/model_fixtures.h"
#include "model/music_list_texts.h"
#include "model/run_length.h"

using namespace vexa::model;
using vexa::test::addPictures;
using vexa::test::clipItem;
using vexa::test::musicItem;
using vexa::test::pictureItem;

TEST(DurationText, FormsOfTheLabelsAndClocks)
{
    // Durations are in microseconds. For example, 61250000 is 61.25 s, which the label shows with
    // one decimal and the clock shows with milliseconds as 01:01.250.
    struct Case {
        Micros d;
        const char* label;
        const char* clock;
    };
    // 59999999 gives 59.9 rather than 60.0, so the tenth is cut rather than rounded. A negative
    // value reads as zero, and kNoTime reads as N/A in both forms.
    const std::vector<Case> cases = {
        {0, "0.0 秒", "00:00.000"},
        {61250000, "1 分 1.2 秒", "01:01.250"},
        {3725050000, "1 时 2 分 5.0 秒", "01:02:05.050"},
        {59999999, "59.9 秒", "00:59.999"},
        {-5, "0.0 秒", "00:00.000"},
        {kNoTime, "N/A", "N/A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(durationText(c.d), QString::fromUtf8(c.label)) << c.d;
        EXPECT_EQ(clockText(c.d), QString::fromUtf8(c.clock)) << c.d;
    }
    // hmsText drops the fraction, so 3725.05 s becomes 01:02:05.
    EXPECT_EQ(hmsText(3725050000), "01:02:05");
}

TEST(PictureScan, FillsTheGridTotalsAndReferenceSize)
{
    Project p;
    // Three stills are added: a portrait, then two landscapes. A 4 s clip with its own frame rate
    // follows them.
    p.AddNodeToList(pictureItem("tall.jpg", 600, 900), 0);
    p.AddNodeToList(pictureItem("wide.jpg", 1600, 900), 0);
    p.AddNodeToList(pictureItem("wide2.jpg", 1200, 800), 0);
    TMyRec clip = clipItem("v.mp4", 4 * kSecond);
    clip.ReadVideoFrameRate = 29.97L;
    p.AddNodeToList(clip, 0);
    p.updateStatus();

    const Timeline& t = p.timeline;
    // PicCount counts all four items, while pictureCount() counts only the three stills and
    // AddVideoCount counts only the clip.
    EXPECT_EQ(t.PicCount, 4);
    EXPECT_EQ(t.AddVideoCount, 1);
    EXPECT_EQ(t.pictureCount(), 3);
    // The test expects each still to count 2 s, so the total is 3 × 2 s plus the clip's 4 s, which
    // is 10 s.
    EXPECT_EQ(t.VideoDuration, 3 * 2 * kSecond + 4 * kSecond);
    EXPECT_EQ(t.ImageWidth, 1600); // the first landscape item
    EXPECT_EQ(t.ImageHeight, 900);
    EXPECT_EQ(t.MixedClipAudioCount, 1);
    // The frame rate is held as a long double, so it is compared as a double.
    EXPECT_DOUBLE_EQ(static_cast<double>(t.FirstClipFrameRate), 29.97);

    // Cells are read as cell(column, row). Row 1 is the second item, with its path under
    // /pictures/. Row 3 is the clip, with its 4 s as 4000000 in column 3. Row 4 carries the END
    // marker in column 0.
    EXPECT_EQ(p.PicPram.cell(0, 1), "/pictures/wide.jpg");
    EXPECT_EQ(p.PicPram.cell(2, 3), "0");
    EXPECT_EQ(p.PicPram.cell(3, 3), "4000000");
    EXPECT_EQ(p.PicPram.cell(0, 4), "END");
    EXPECT_EQ(p.PicPram.rowsBeforeEnd(0), 4);

    // Shorter list: the marker moves up and the rows past it are gone.
    p.pictures.remove(3);
    // Index 3 is removed before index 2, so the second remove still reaches the item that was
    // meant.
    p.pictures.remove(2);
    p.updateStatus();
    // With two items left, END sits in row 2, and the clip's old duration text in row 3 has been
    // cleared.
    EXPECT_EQ(p.PicPram.cell(0, 2), "END");
    EXPECT_EQ(p.PicPram.cell(3, 3), "");
}

TEST(PictureScan, WithoutLandscapeItemsTheLastGivesTheSize)
{
    // Neither a 600x900 portrait nor a 700x700 square counts as landscape, so the size comes from
    // the last item. Both the working and the original height are checked.
    Project p;
    p.AddNodeToList(pictureItem("a.jpg", 600, 900), 0);
    p.AddNodeToList(pictureItem("b.jpg", 700, 700), 0);
    p.updateStatus();
    EXPECT_EQ(p.timeline.ImageWidth, 700);
    EXPECT_EQ(p.timeline.OrgImageHeight, 700);
}

TEST(MusicScan, TotalsPathsAndCellTexts)
{
    Project p;
    // 62.5 s plus the second track's 3 s gives the 65500000 total checked below.
    p.AddMusicNodeToList(musicItem("a.mp3", 62500000));
    TMyRec noBracket = musicItem("b.wav", 3 * kSecond);
    // With this MusicFormat value, the Format cell checked at the end of this test comes out
    // empty.
    noBracket.MusicFormat = "pcm_s16le";
    p.AddMusicNodeToList(noBracket);
    p.updateStatus();
    EXPECT_EQ(p.timeline.MusicCount, 2);
    EXPECT_EQ(p.timeline.AudioDuration, 65500000);
    EXPECT_EQ(p.timeline.AudioFileStr, QStringList({"/music/a.mp3", "/music/b.wav"}));
    // Music fills its own columns of the same grid: END in column 8 after two tracks, and the
    // first track's duration in microseconds in column 9.
    EXPECT_EQ(p.PicPram.cell(8, 2), "END");
    EXPECT_EQ(p.PicPram.cell(9, 0), "62500000");

    const TMyRec& a = *p.music.at(0);
    // The Source cell prefixes the one-based position, and the Duration cell has no fraction, so
    // 62.5 s shows as 00:01:02.
    EXPECT_EQ(musicCellText(a, 0, MusicColumn::Source), "1.a.mp3");
    EXPECT_EQ(musicCellText(a, 0, MusicColumn::Format), "MP3 ");
    EXPECT_EQ(musicCellText(a, 0, MusicColumn::Duration), "00:01:02");
    EXPECT_EQ(musicCellText(*p.music.at(1), 1, MusicColumn::Format), "");
}

TEST(StatusTexts, ImageTimeTurnsRedJustAfterSixtyPointEightSeconds)
{
    Timeline t;
    // 60.8 s is the last value without the warning; one microsecond more sets it. The audio label
    // truncates 61.25 s to 1.2 in the same way as durationText.
    t.VideoDuration = 60800000;
    t.AudioDuration = 61250000;
    StatusTexts s = statusTexts(t);
    EXPECT_FALSE(s.imageTimeWarning);
    EXPECT_EQ(s.imageTime, "输入图像时长：1 分 0.8 秒 ");
    EXPECT_EQ(s.audioTime, "输入声音时长：1 分 1.2 秒 ");
    t.VideoDuration += 1;
    EXPECT_TRUE(statusTexts(t).imageTimeWarning);
}

TEST(RunLengths, LimitRefusesLongPicturesAndCutsHeaderAndTrailer)
{
    struct Case {
        bool limited;
        Micros video, header, trailer;
        bool refused;
        Micros output, total;
    };
    // Under the limit, 60.5 s of pictures is refused, while exactly 60 s passes. 55 s of pictures
    // plus a 3 s header and a 4 s trailer makes 62 s, which is cut to a 60 s total while the
    // output keeps 55 s. Without the limit, 90 s plus 3 s gives 93 s.
    const std::vector<Case> cases = {
        {true, 60500000, 0, 0, true, 0, 0},
        {true, 60000000, 0, 0, false, 60000000, 60000000},
        {true, 55 * kSecond, 3 * kSecond, 4 * kSecond, false, 55 * kSecond, 60 * kSecond},
        {false, 90 * kSecond, 3 * kSecond, 0, false, 90 * kSecond, 93 * kSecond},
    };
    for (const Case& c : cases) {
        Timeline t;
        t.VideoDuration = c.video;
        LengthLimit l;
        l.ZPVLengthLimited = c.limited;
        const RunLengths r = runLengths(t, l, c.header, c.trailer);
        EXPECT_EQ(r.refused, c.refused) << c.video;
        if (c.refused) {
            EXPECT_EQ(r.refusal, "输出视频总长度最长不能超过 60 秒！请重新调整输入图像时长！");
            // A refused result is checked only for its message, not its lengths.
            continue;
        }
        EXPECT_EQ(r.FOutputDuration, c.output);
        EXPECT_EQ(r.TimeLength, c.total);
    }
}

TEST(RunLengths, SegmentsStayInRangeAndClipsGiveWayToTheLimit)
{
    // none is a default segment, card makes a segment that is not a clip, and clip makes one with
    // a file path.
    const SegmentLength none;
    const auto card = [](Micros d) { return SegmentLength{d, false, {}}; };
    const auto clip = [](Micros d) { return SegmentLength{d, true, QStringLiteral("/media/intro.mp4")}; };
    struct Case {
        const char* what;
        bool limited;
        Micros video;
        SegmentLength header, trailer;
        Micros shownHeader, shownTrailer, total;
        int notes;
    };
    // Without the limit, picture headers are clamped to 2..100 s, with one note per clamp. Under
    // the limit, a clip header fills what the pictures leave: 60 − 6 = 54 s, and 60 − 50 − 4 = 6
    // s. With 60 s of pictures, each clip still keeps 2 s and the pictures give way so the total
    // reads 60 s. That case gives three notes.
    const std::vector<Case> cases = {
        {"a picture header over 100 s", false, 10 * kSecond, card(500 * kSecond), none, 100 * kSecond, 0,
         110 * kSecond, 1},
        {"a picture header under 2 s", false, 10 * kSecond, card(kSecond), none, 2 * kSecond, 0, 12 * kSecond, 1},
        {"a huge stored header", true, 10 * kSecond, card(2147483647), none, 100 * kSecond, 0, 60 * kSecond, 2},
        {"a header clip cut to what the limit leaves", true, 6 * kSecond, clip(70 * kSecond), none, 54 * kSecond, 0,
         60 * kSecond, 1},
        {"a header clip beside a trailer", true, 50 * kSecond, clip(20 * kSecond), card(4 * kSecond), 6 * kSecond,
         4 * kSecond, 60 * kSecond, 1},
        {"clips keep at least 2 s, and the pictures give way", true, 60 * kSecond, clip(5 * kSecond),
         clip(5 * kSecond), 2 * kSecond, 2 * kSecond, 60 * kSecond, 3},
        {"without the limit a clip keeps 100 s", false, 6 * kSecond, clip(300 * kSecond), none, 100 * kSecond, 0,
         106 * kSecond, 1},
        {"cards within range are kept, the pictures give way", true, 55 * kSecond, card(4 * kSecond),
         card(3 * kSecond), 4 * kSecond, 3 * kSecond, 60 * kSecond, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Timeline t;
        t.VideoDuration = c.video;
        LengthLimit l;
        l.ZPVLengthLimited = c.limited;
        const RunLengths r = runLengths(t, l, c.header, c.trailer);
        EXPECT_EQ(r.headerDuration, c.shownHeader);
        EXPECT_EQ(r.trailerDuration, c.shownTrailer);
        EXPECT_EQ(r.TimeLength, c.total);
        // ASSERT stops the case on a wrong count, before front() could be read from an empty list.
        ASSERT_EQ(r.changes.size(), c.notes);
        // When the header is a clip, the first note names its file.
        if (c.header.isClip && c.notes > 0) {
            EXPECT_TRUE(r.changes.front().file.contains(QStringLiteral("intro.mp4")));
        }
    }
}
