/*
 * Tests the checks that decide whether to ask about re-laying out lyrics, the watermark and timed
 * texts when the frame size is not the one they were made for. A question is raised only when the
 * item exists, shows something, and carries a readable size record that differs from the current
 * one. layoutQuestions returns its questions in the order lyrics, watermark, timed texts.
 * watermarkRecordAfter decides which size record the watermark keeps after an edit.
 */
#include <gtest/gtest.h>

#include "model/layout_questions.h"
#include "model/project.h"

using namespace vexa::model;

namespace {

// One shown text layer; kHiddenText differs only in its flag, 0.
const QString kShownText = QStringLiteral("|%|1&Shop|&|1&1&Tahoma&20&0&255&255&0&0&50&0&0&0&0&0&50");
const QString kHiddenText = QStringLiteral("|%|0&Shop|&|1&1&Tahoma&20&0&255&255&0&0&50&0&0&0&0&0&50");

// The lyrics width is stored as a string and compared with the width passed to
// lyricsNeedNewLayout.
TMyRec musicItem(const QString& lyrics, const QString& width)
{
    TMyRec r;
    r.Id = QStringLiteral("Musics1");
    r.LrcFileName = lyrics;
    r.LrcFrameWidth = width;
    return r;
}

std::vector<LayoutQuestion::Kind> kindsOf(const std::vector<LayoutQuestion>& questions)
{
    std::vector<LayoutQuestion::Kind> kinds;
    for (const LayoutQuestion& q : questions)
        kinds.push_back(q.kind);
    return kinds;
}

} // namespace

TEST(LayoutQuestions, LyricsAskWhenMadeForAnotherWidth)
{
    struct Case {
        const char* lyrics;
        const char* width;
        bool asks;
    };
    // Cases cover a different width, the same width with and without surrounding spaces, a blank
    // width, a non-numeric width that still asks, and a missing lyrics file that never asks.
    const Case cases[] = {
        {"/music/song.lrc", "640", true},    // made for another width
        {"/music/song.lrc", "1280", false},  // the width in force
        {"/music/song.lrc", " 1280 ", false},
        {"/music/song.lrc", "", false},      // no width recorded: made for the one in force
        {"/music/song.lrc", "wide", true},   // not a width: better asked
        {"", "640", false},                  // no lyrics file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lyrics) + " / " + c.width);
        Project p;
        p.music.append(musicItem(QString::fromUtf8(c.lyrics), QString::fromUtf8(c.width)));
        EXPECT_EQ(lyricsNeedNewLayout(p, 1280), c.asks);
    }
}

TEST(LayoutQuestions, RecordedSizesCountOnlyWhenTheyAreSizes)
{
    const QSize frame(1280, 720);
    // Only a "W*H" record with a nonzero size counts. Spaces are trimmed, while a blank record, an
    // 'x' separator and "0*0" never count as differing.
    EXPECT_TRUE(recordedSizeDiffers("640*480", frame));
    EXPECT_FALSE(recordedSizeDiffers("1280*720", frame));
    EXPECT_FALSE(recordedSizeDiffers(" 1280*720 ", frame));
    EXPECT_FALSE(recordedSizeDiffers("", frame));
    EXPECT_FALSE(recordedSizeDiffers("1280x720", frame));
    EXPECT_FALSE(recordedSizeDiffers("0*0", frame));
}

TEST(LayoutQuestions, EachQuestionNeedsWhatItIsAbout)
{
    const QSize frame(1280, 720);
    // The first record is the watermark's and the second belongs to the timed texts, as all[1] and
    // all[2] below confirm.
    const LayoutRecords other{QStringLiteral("640*480"), QStringLiteral("800*600")};

    Project bare;
    EXPECT_TRUE(layoutQuestions(bare, other, frame).empty()) << "no watermark, no timed texts, no lyrics";

    Project full;
    full.music.append(musicItem(QStringLiteral("/music/song.lrc"), QStringLiteral("640")));
    full.decorations.watermarkTexts = kShownText;
    TMyRec picture;
    picture.VideoAddTexts = kShownText;
    full.pictures.append(picture);
    const std::vector<LayoutQuestion> all = layoutQuestions(full, other, frame);
    EXPECT_EQ(kindsOf(all), (std::vector{LayoutQuestion::Kind::Lyrics, LayoutQuestion::Kind::Watermark,
                                         LayoutQuestion::Kind::TimedTexts}));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].current, "1280*720");
    EXPECT_EQ(all[1].recorded, "640*480");
    EXPECT_EQ(all[2].recorded, "800*600");

    // With matching size records only the lyrics question remains, because their width of 640
    // still differs from 1280.
    EXPECT_TRUE(layoutQuestions(full, {QStringLiteral("1280*720"), QStringLiteral("1280*720")}, QSize(1280, 720))
                    .size() == 1) << "only the lyrics were made for another size";

    // Hidden layers show nothing that could sit wrong.
    full.decorations.watermarkTexts = kHiddenText;
    full.pictures.at(0)->VideoAddTexts = kHiddenText;
    EXPECT_EQ(kindsOf(layoutQuestions(full, other, frame)), std::vector{LayoutQuestion::Kind::Lyrics});
}

TEST(LayoutQuestions, TheWatermarkRecordFollowsItsLayers)
{
    Decorations before;
    Decorations after;
    after.watermarkTexts = kShownText;
    const QSize frame(1280, 720);
    // A shown watermark with no record gets the current frame size. Unchanged layers keep their
    // old record, and removing every shown layer clears the record.
    EXPECT_EQ(watermarkRecordAfter(before, after, {}, frame), "1280*720") << "laid out now";
    EXPECT_EQ(watermarkRecordAfter(after, after, QStringLiteral("640*480"), frame), "640*480") << "unchanged";
    Decorations removed;
    EXPECT_EQ(watermarkRecordAfter(after, removed, QStringLiteral("640*480"), frame), "") << "nothing shows";
}
