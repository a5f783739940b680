/*
 * Tests the list-file reader and writer in two ways: projects' media lists are written to
 * INI-style files and read back, or files with chosen numbered keys in numbered sections are
 * written by hand and read. The ListFile fixture points the application cache into a temporary
 * folder. Its read and write helpers send every message to one RecordingNotifier, so each test can
 * compare the shown messages with expected text. The cases cover the full round trip, keys left
 * out at their defaults, old and out-of-range numbers, the version check, missing media, the item
 * limit, relative mode and the stored document options.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <gmock/gmock.h>

#include "model/clip_probe.h"
#include "model/item_templates.h"
#include "model/list_file.h"
#include "model/project.h"
#include "platform/app_paths.h"
#include "platform/ini_file.h"
#include "support/clip_fixtures.h"
#include "support/recording_notifier.h"
#include "support/temp_dir.h"

using namespace vexa;
using namespace vexa::model;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

// Field values are turned into text so that one table of plain function pointers can compare
// fields of any type; this QString overload is a plain function and passes strings through
// unchanged.
QString text(const QString& v) { return v; }
template <typename T>
    requires std::is_arithmetic_v<T>
QString text(T v)
{
    // Floating values print with 17 significant digits, enough to tell any two doubles apart, so
    // values such as 1.0 / 3.0 or 30000.0 / 1001.0 must come back bit for bit; integers and bools
    // print as whole numbers, a bool as 0 or 1.
    if constexpr (std::is_floating_point_v<T>)
        return QString::number(static_cast<double>(v), 'g', 17);
    else
        return QString::number(static_cast<long long>(v));
}

// Every field a list file stores apart from the Id and the two paths.
using FieldText = QString (*)(const TMyRec&);
// Each entry pairs the field name, stringized for failure messages, with a capture-less lambda
// that converts to FieldText and reads that one field as text.
#define STORED(f) std::pair<const char*, FieldText>{#f, [](const TMyRec& r) { return text(r.f); }}
// The Id and paths are kept out of this table because the reader assigns fresh Ids and rebuilds
// ImageFileName; RoundTripKeepsEveryStoredField checks those on their own.
const std::vector<std::pair<const char*, FieldText>> kStoredFields{
    STORED(Text), STORED(ImageIndex), STORED(PictureDelay), STORED(TransitionDelay),
    STORED(TransitionID), STORED(ImageSizeW), STORED(ImageSizeH), STORED(MusicDuration),
    STORED(ImageFormat), STORED(MusicFormat), STORED(LrcFileName), STORED(LrcDelayTime),
    STORED(LrcFileNameText), STORED(CutRotateMode), STORED(AddEdgeImage), STORED(FlipHorizontal),
    STORED(FlipVertical), STORED(Rotate), STORED(beEdited), STORED(AddTexts), STORED(AddImages),
    STORED(hasAddImage), STORED(LrcTextProperty), STORED(motionKind), STORED(motionDirection),
    STORED(isVideo), STORED(VideoFrameRate), STORED(hasAudio), STORED(keepAudio), STORED(Volume),
    STORED(Volume0), STORED(AspectRatio), STORED(LrcFrameWidth), STORED(AudioPaused),
    STORED(pictureEffect), STORED(VideoAddTexts), STORED(LineMode), STORED(VideoRotateMode),
    STORED(VideoShowEdge), STORED(VideoShowLogo), STORED(CutImageMode), STORED(CutX), STORED(CutY),
    STORED(CutWidth), STORED(CutHeight), STORED(spaceToBottom), STORED(SpaceToLeftAndRight),
    STORED(SpaceLines), STORED(PinYinFontName), STORED(PinYinFontStyle), STORED(PinYinFontSize),
    STORED(VideoAudioDuration), STORED(VideoAudioChannels), STORED(NeedConvert),
    STORED(isVariableFrameRate), STORED(hasConvertedFileName), STORED(VideoBufferFileName),
    STORED(TextTransitionMode), STORED(VideoRotateNeeded), STORED(VideoAddEffect),
};
#undef STORED

// Uses EXPECT rather than ASSERT so one run reports every differing field, each tagged with the
// field name and the written item's Text.
void expectStoredFieldsEqual(const TMyRec& read, const TMyRec& written)
{
    for (const auto& [name, field] : kStoredFields)
        EXPECT_EQ(field(read).toStdString(), field(written).toStdString())
            << name << " of " << written.Text.toStdString();
}

// Messages as std::string, which the test output shows readably.
std::string openMissing(const QString& path)
{
    // Text the reader shows when a referenced file cannot be found; relative-mode cases pass the
    // path as stored, not as resolved.
    return QStringLiteral("打开文件错误！无法找到文件: %1 ，可能文件已被移动、删除，或已被改名！").arg(path).toStdString();
}

// Keeps the messages in the order they were shown, so ElementsAre checks both their text and their
// order.
std::vector<std::string> texts(const test::RecordingNotifier& n)
{
    std::vector<std::string> out;
    for (const auto& m : n.messages)
        out.push_back(m.text.toStdString());
    return out;
}

class ListFile : public testing::Test {
protected:
    // The cache folder lies inside the temporary folder, which the round trip needs so the reader
    // finds the converted clip copy written under cache/VideoBuffer.
    void SetUp() override { platform::AppPaths::configure({}, {}, dir.file("cache")); }
    // Clears the configured paths so no later test resolves against this test's folder.
    void TearDown() override { platform::AppPaths::configure({}, {}, {}); }

    // The default content is a few placeholder bytes, not a decodable picture; tests that need
    // real media build it themselves.
    QString media(const QString& name, const QByteArray& bytes = "bytes")
    {
        return dir.write(QStringLiteral("media/") + name, bytes);
    }
    // Absolute mode and not quiet unless a case says otherwise.
    ListReadResult read(const QString& path, Project& p, ListFileMode mode = ListFileMode::Absolute,
                        bool quiet = false)
    {
        return readListFile(path, p, mode, quiet, notifier);
    }
    // A null options pointer writes a list without document options, as for the music list; with
    // options, reading the file back yields them.
    bool write(const QString& path, const MediaList& list, const DocumentOptions* options,
               ListFileMode mode = ListFileMode::Absolute)
    {
        return writeListFile(path, list, options, mode, notifier);
    }
    // A list file written by hand.
    QString listFile(const QString& body, const QString& name = QStringLiteral("hand.lif"))
    {
        // Writing again under the same name replaces the earlier file, which looped cases rely on.
        return dir.write(name, body.toUtf8());
    }

    test::TempDir dir;
    test::RecordingNotifier notifier;
};

} // namespace

TEST_F(ListFile, RoundTripKeepsEveryStoredField)
{
    Project source;
    // AddNodeToList returns a reference to the stored item, so the edits below change what gets
    // written.
    TMyRec& edited = source.AddNodeToList(pictureTemplate(media("a.jpg"), 800, 600), 1);
    // The working path under cache is written but, as checked below, not taken back on reading.
    edited.ImageFileName = dir.file("cache/Temp/Pictrues1.jpg");
    edited.PictureDelay = 2500000;
    edited.TransitionDelay = 200000;
    edited.TransitionID = 42;
    edited.ImageFormat = "JPEG";
    edited.AddEdgeImage = media("edge.png");
    edited.FlipHorizontal = edited.FlipVertical = true;
    edited.Rotate = 90;
    edited.beEdited = true;
    edited.AddTexts = "|%|1&Hello, world|&|10&10&Tahoma&40&3&16777215&12810270&1&0&100&0&0&0&16777215&0&50";
    edited.AddImages = "|%|1&" + media("sticker.png") + "|&|10&10&100&100&100&0&0&1&6&16777215";
    edited.hasAddImage = true;
    edited.motionKind = 3;
    edited.motionDirection = 5;
    edited.pictureEffect = 2;
    edited.VideoAddTexts = "|%|1&Sale|&|0&0&Tahoma&40&3&65280&65535&1&0&100&0&0&0&0&4&50@16@17";
    edited.VideoShowLogo = false;
    edited.CutImageMode = 3;
    edited.CutRotateMode = 1;
    edited.CutX = 1.5;
    edited.CutY = 2.25;
    edited.CutWidth = 100.1;
    edited.CutHeight = 1.0 / 3.0;
    edited.TextTransitionMode = 2;
    source.AddNodeToList(pictureTemplate(media("b.png"), 640, 480), 0);

    TMyRec d = pictureTemplate(media("v.mp4"), 1920, 1080);
    d.isVideo = d.hasAudio = d.keepAudio = true;
    d.PictureDelay = 7 * kSecond;
    d.VideoFrameRate = 30000.0 / 1001.0;
    d.Volume = 80;
    d.Volume0 = 30;
    d.AspectRatio = 1.5;
    d.VideoAudioDuration = 6900000;
    d.VideoAudioChannels = 1;
    d.VideoRotateNeeded = true;
    d.VideoRotateMode = 2;
    d.NeedConvert = d.isVariableFrameRate = true;
    d.VideoBufferFileName = videoBufferFileName(d.OriginalImageFileName);
    d.hasConvertedFileName = convertedCopyPath(d.VideoBufferFileName);
    // This file under cache/VideoBuffer is what lets the read-back clip report hasConverted.
    dir.write("cache/VideoBuffer/" + d.VideoBufferFileName + "100.tmp", "converted");
    d.CutImageMode = 0;
    TMyRec& clip = source.AddNodeToList(d, 1);
    clip.AudioPaused = clip.VideoShowEdge = true;
    clip.VideoAddEffect = kCutTransition;

    TMyRec& song =
        source.AddMusicNodeToList(musicTemplate(media("song.mp3"), 95 * kSecond, "MPEG Audio (Layer 3)"));
    song.LrcFileName = media("song.lrc");
    song.LrcFileNameText = "song.lrc";
    song.LrcDelayTime = -1500;
    song.LrcTextProperty = "宋体|24|0";
    song.LrcFrameWidth = "1280";
    song.LineMode = 1;
    song.spaceToBottom = 20;
    song.SpaceToLeftAndRight = 5;
    song.SpaceLines = -2;
    song.PinYinFontName = "宋体";
    song.PinYinFontStyle = 0;
    song.PinYinFontSize = 18;

    // Only the picture list gets document options; each read reports options only when its file
    // had them.
    const DocumentOptions options;
    ASSERT_TRUE(write(dir.file("image.lif"), source.pictures, &options));
    ASSERT_TRUE(write(dir.file("music.lif"), source.music, nullptr));

    Project target;
    // With PicIdCount at 5 the three read pictures get Ids Pictrues6, Pictrues7 and Pictrues8 and
    // TaskIDs 6 to 8, whatever Ids the file stored.
    target.PicIdCount = 5;
    const ListReadResult pictures = read(dir.file("image.lif"), target);
    // The music list is read quiet; neither read may produce any message.
    const ListReadResult music = read(dir.file("music.lif"), target, ListFileMode::Absolute, true);
    EXPECT_THAT(texts(notifier), ElementsAre());
    EXPECT_EQ(pictures.added, 3);
    EXPECT_TRUE(pictures.options.has_value());
    EXPECT_EQ(music.added, 1);
    EXPECT_FALSE(music.options.has_value());
    ASSERT_EQ(target.pictures.size(), 3);
    ASSERT_EQ(target.music.size(), 1);

    for (int i = 0; i < 3; ++i) {
        const TMyRec& r = *target.pictures.at(i);
        expectStoredFieldsEqual(r, *source.pictures.at(i));
        EXPECT_EQ(r.Id, QStringLiteral("Pictrues%1").arg(6 + i));
        EXPECT_EQ(r.TaskID, 6 + i);
        // Read pictures come back as vtNone, while the song below comes back as vtButton.
        EXPECT_EQ(r.ValueType, TMyValueType::vtNone);
        EXPECT_EQ(r.OriginalImageFileName, source.pictures.at(i)->OriginalImageFileName);
        EXPECT_EQ(r.ImageFileName, r.OriginalImageFileName); // the baked copy is made again
    }
    EXPECT_TRUE(target.pictures.at(2)->hasConverted);

    TMyRec expectedSong = song;
    expectedSong.TransitionID = DocumentDefaults::TransitionID; // 0 reads as the default
    const TMyRec& m = *target.music.at(0);
    expectStoredFieldsEqual(m, expectedSong);
    // Music Ids use their own count, untouched by PicIdCount, so the first song is Musics1.
    EXPECT_EQ(m.Id, "Musics1");
    EXPECT_EQ(m.ValueType, TMyValueType::vtButton);
}

TEST_F(ListFile, DefaultsAreLeftOut)
{
    // Every field holds the value the reader takes when its key is absent, so the writer leaves
    // out all keys except those it always writes.
    TMyRec r;
    r.Id = "Pictrues1";
    r.OriginalImageFileName = r.ImageFileName = media("a.jpg");
    r.PictureDelay = 3 * kSecond;
    r.TransitionDelay = kSecond;
    r.TransitionID = 1;
    r.ImageSizeW = r.ImageSizeH = 1;
    r.VideoShowLogo = true;
    r.CutImageMode = -1;
    r.PinYinFontName = "黑体";
    r.PinYinFontStyle = 1;
    r.PinYinFontSize = 14;
    r.VideoAudioChannels = 2;
    r.VideoAddEffect = kClipFadeInEffect;
    MediaList list;
    list.append(r);

    ASSERT_TRUE(write(dir.file("image.lif"), list, nullptr));
    const platform::IniFile ini(dir.file("image.lif"));
    // 203 is the only stored version the reader accepts, besides no version at all.
    EXPECT_EQ(ini.readString("Ver", "v"), "203");
    // The music-list file also always carries the lyrics frame width.
    EXPECT_THAT(ini.keys("0"), ElementsAre("3", "5", "6", "10", "11", "17", "54"));

    const DocumentOptions options;
    // The same path is rewritten as a whole: key 54 is gone once options are given.
    ASSERT_TRUE(write(dir.file("image.lif"), list, &options));
    EXPECT_THAT(platform::IniFile(dir.file("image.lif")).keys("0"),
                ElementsAre("3", "5", "6", "10", "11", "17"));
}

TEST_F(ListFile, AbsentKeysReadAsTheirDefaults)
{
    const QString pic = media("a.jpg");
    const QString lrc = media("words.lrc");
    Project p;
    // Only Id and file keys are given, apart from 47=1 on the second section, so every other field
    // must take its default; that section reads with clip defaults.
    read(listFile("[0]\n3=Pictrues4\n5=" + pic + "\n[1]\n3=Pictrues7\n5=" + pic + "\n47=1\n"), p);
    // A lyrics path in key 15 without key 17 gets LrcFileNameText from its file name, words.lrc.
    read(listFile("[0]\n3=Musics2\n5=" + pic + "\n15=" + lrc + "\n", "m.lif"), p);
    EXPECT_THAT(texts(notifier), ElementsAre());
    ASSERT_EQ(p.pictures.size(), 2);
    ASSERT_EQ(p.music.size(), 1);

    const TMyRec& picture = *p.pictures.at(0);
    const TMyRec& clip = *p.pictures.at(1);
    for (const TMyRec* r : {&picture, &clip}) {
        EXPECT_EQ(r->PictureDelay, 3000000);
        EXPECT_EQ(r->TransitionDelay, 1000000);
        EXPECT_EQ(r->TransitionID, 1);
        EXPECT_EQ(r->ImageSizeW, 1);
        EXPECT_EQ(r->ImageSizeH, 1);
        EXPECT_TRUE(r->VideoShowLogo);
        EXPECT_EQ(r->PinYinFontName, "黑体");
        EXPECT_EQ(r->PinYinFontStyle, 1);
        EXPECT_EQ(r->PinYinFontSize, 14);
        EXPECT_EQ(r->VideoAudioChannels, 2);
        EXPECT_EQ(r->VideoAddEffect, kClipFadeInEffect);
        EXPECT_TRUE(r->Text.isEmpty());
        EXPECT_FALSE(r->beEdited);
    }
    // CutImageMode defaults to -1 for the picture but 0 for the clip section, which also gets
    // Volume 100, Volume0 50 and a 16:9 AspectRatio.
    EXPECT_EQ(picture.CutImageMode, -1);
    EXPECT_EQ(clip.CutImageMode, 0);
    EXPECT_EQ(clip.Volume, 100);
    EXPECT_EQ(clip.Volume0, 50);
    EXPECT_DOUBLE_EQ(clip.AspectRatio, 1.7777777777777777);
    // Stored Ids are not kept: Pictrues4 and Pictrues7 become Pictrues1 and Pictrues2 in a fresh
    // project, and Musics2 becomes Musics1.
    EXPECT_EQ(picture.Id, "Pictrues1");
    EXPECT_EQ(clip.Id, "Pictrues2");

    const TMyRec& song = *p.music.at(0);
    EXPECT_EQ(song.LrcFileName, lrc);
    EXPECT_EQ(song.LrcFileNameText, "words.lrc");
    EXPECT_EQ(song.Id, "Musics1");
}

TEST_F(ListFile, OlderFilesStoreSeconds)
{
    const QString pic = media("a.jpg");
    struct Case { const char* keys; Micros display, transition; };
    // Key 7 holds the display time and key 8 the transition time. A small value reads as seconds
    // scaled to microseconds, so 7=2 and 8=0.5 give 2000000 and 500000, while 2500000 is already
    // in microseconds and stays. A missing key 8 takes the one-second default.
    const Case cases[] = {
        {"7=3\n8=1\n", 3000000, 1000000},
        {"7=2\n8=0.5\n", 2000000, 500000},
        {"7=4\n", 4000000, 1000000},
        {"7=2500000\n8=200000\n", 2500000, 200000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Project p;
        read(listFile("[0]\n3=Pictrues1\n5=" + pic + "\n" + c.keys), p);
        ASSERT_EQ(p.pictures.size(), 1);
        EXPECT_EQ(p.pictures.at(0)->PictureDelay, c.display);
        EXPECT_EQ(p.pictures.at(0)->TransitionDelay, c.transition);
    }
}

TEST_F(ListFile, NumbersOutOfRangeTakeTheirDefaults)
{
    const QString pic = media("a.jpg");
    Project p;
    // Every key holds a value the reader does not accept, such as a negative display time,
    // transition ID 0 or volume 500, and each field must come back at its default as listed below.
    read(listFile("[0]\n3=Pictrues1\n5=" + pic +
                  "\n7=-5\n8=-1\n9=0\n10=0\n11=-3\n38=45\n45=9\n47=1\n51=500\n53=0\n62=7\n63=-1\n"
                  "78=../../etc/passwd\n77=/etc/passwd\n"),
         p);
    ASSERT_EQ(p.pictures.size(), 1);
    const TMyRec& r = *p.pictures.at(0);
    EXPECT_EQ(r.PictureDelay, 3000000);
    EXPECT_EQ(r.TransitionDelay, 1000000);
    EXPECT_EQ(r.TransitionID, 1);
    EXPECT_EQ(r.ImageSizeW, 1);
    EXPECT_EQ(r.ImageSizeH, 1);
    EXPECT_EQ(r.Rotate, 0);
    EXPECT_EQ(r.motionKind, 0);
    EXPECT_EQ(r.Volume, 100);
    EXPECT_DOUBLE_EQ(r.AspectRatio, 16.0 / 9.0);
    EXPECT_EQ(r.CutImageMode, -1);
    EXPECT_EQ(r.CutX, 0);
    // Keys 77 and 78 hold paths instead of bare cache names, so both name fields stay empty.
    EXPECT_TRUE(r.VideoBufferFileName.isEmpty());
    EXPECT_TRUE(r.hasConvertedFileName.isEmpty());
}

TEST_F(ListFile, ItemsTakeTheKindOfTheirFile)
{
    // Needs ffmpeg to make a real clip; the photo is a real JPEG so the reader can tell the two
    // kinds apart by content.
    if (test::ffmpegProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString photo = dir.file(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(image.save(photo));
    const QString clip = dir.file(QStringLiteral("clip.mp4"));
    ASSERT_TRUE(test::runFfmpeg(test::clipArgs(QStringLiteral("25"), true, 2.0) << clip));

    // A clip's keys at their extremes on a picture; picture keys on a clip;
    // a clip stored as one, whose own settings stand.
    const QString clipKeys = QStringLiteral("47=1\n7=86400000000\n10=100000\n11=100000\n48=1000\n49=1\n50=1\n"
                                            "51=100\n52=100\n53=100\n59=3\n62=3\n73=86400000000\n74=64\n75=1\n"
                                            "76=1\n80=1\n");
    struct Case {
        const char* label;
        QString file;
        QString keys;
        bool isVideo;
        QSize size;
        int volume;
    };
    // First case: clip keys, many at extreme values, on a JPEG; the item stays a picture, takes
    // its 40x30 size from the file and gets volume 0. Second case: picture sizes on a clip; the
    // clip's own 320x240 wins and volume defaults to 100. Third case: the stored volume 30 is
    // kept.
    const Case cases[] = {
        {"clip keys on a picture", photo, clipKeys, false, {40, 30}, 0},
        {"picture keys on a clip", clip, QStringLiteral("10=40\n11=30\n"), true, {320, 240}, 100},
        {"a clip as stored", clip, QStringLiteral("47=1\n10=320\n11=240\n48=25\n49=1\n50=1\n51=30\n7=2000000\n"), true,
         {320, 240}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Project p;
        read(listFile("[0]\n3=Pictrues1\n5=" + c.file + "\n" + c.keys), p);
        ASSERT_EQ(p.pictures.size(), 1);
        const TMyRec& r = *p.pictures.at(0);
        EXPECT_EQ(r.isVideo, c.isVideo);
        EXPECT_EQ(QSize(r.ImageSizeW, r.ImageSizeH), c.size);
        EXPECT_EQ(r.Volume, c.volume);
        if (!c.isVideo) {
            // Nothing of a clip stays to be played.
            EXPECT_EQ(r.VideoFrameRate, 0);
            EXPECT_FALSE(r.hasAudio || r.keepAudio || r.NeedConvert || r.isVariableFrameRate || r.VideoRotateNeeded);
            EXPECT_EQ(r.VideoAudioDuration, 0);
            EXPECT_EQ(r.VideoRotateMode, 0);
            EXPECT_EQ(r.CutImageMode, -1);
            continue;
        }
        // As the intake makes a clip of that file: its length, rate and sound.
        EXPECT_DOUBLE_EQ(double(r.VideoFrameRate), 25.0);
        // The display time comes from the clip's two-second length, within 0.1 second, even in the
        // case that stores no key 7.
        EXPECT_NEAR(double(r.PictureDelay), 2000000.0, 100000.0);
        EXPECT_TRUE(r.hasAudio);
        EXPECT_EQ(r.CutImageMode, 0);
    }
}

TEST_F(ListFile, AnAbsurdItemCountIsRefusedBeforeAnyItemIsRead)
{
    // Sections without a file name are dropped silently, so the file at the
    // limit reads quickly and says nothing.
    for (const int count : {kMaxListItems, kMaxListItems + 1}) {
        // Each section is a bare bracketed number, so no item has a file.
        QString body = QStringLiteral("[Ver]\nv=203\n");
        // Reserves about ten characters per section header so the loop does not keep reallocating.
        body.reserve(count * 10);
        for (int i = 0; i < count; ++i)
            body += QLatin1Char('[') + QString::number(i) + QStringLiteral("]\n");
        test::RecordingNotifier n;
        Project p;
        const ListReadResult r =
            readListFile(listFile(body, QStringLiteral("many.lif")), p, ListFileMode::Absolute, false, n);
        // At kMaxListItems every section is read and dropped without a message. One more and the
        // count alone refuses the file: dropped stays 0, and one message names the file's base
        // name and both counts.
        const bool refused = count > kMaxListItems;
        EXPECT_EQ(r.refusedCount, refused) << count;
        EXPECT_EQ(r.dropped, refused ? 0 : count);
        EXPECT_EQ(p.pictures.size() + p.music.size(), 0);
        if (refused) {
            EXPECT_THAT(texts(n), ElementsAre(QStringLiteral("文档文件 many.lif 含有 %1 个项目，超过了可以打开的 %2 "
                                                             "个，因此无法打开！")
                                                  .arg(count)
                                                  .arg(kMaxListItems)
                                                  .toStdString()));
        } else {
            EXPECT_TRUE(n.messages.empty());
        }
    }
}

TEST_F(ListFile, OnlyVersion203OrNoVersionIsRead)
{
    const QString pic = media("a.jpg");
    const QString item = "[0]\n3=Pictrues1\n5=" + pic + "\n";
    const std::string refusal =
        QStringLiteral("此文档文件不是 %1 保存的，因此无法打开！").arg(platform::applicationTitle()).toStdString();
    struct Case { QString header; bool quiet; bool refused; std::vector<std::string> messages; };
    // A file with no Ver section or with v=203 is read. A file with v=202, or with a Ver section
    // lacking v, is refused; quiet silences the message but not the refusal.
    const Case cases[] = {
        {"", false, false, {}},
        {"[Ver]\nv=203\n", false, false, {}},
        {"[Ver]\nv=202\n", false, true, {refusal}},
        {"[Ver]\nv=202\n", true, true, {}},
        {"[Ver]\n", false, true, {refusal}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header.toStdString() + (c.quiet ? " quiet" : ""));
        test::RecordingNotifier n;
        Project p;
        const ListReadResult r = readListFile(listFile(c.header + item), p, ListFileMode::Absolute, c.quiet, n);
        EXPECT_EQ(r.refusedVersion, c.refused);
        EXPECT_EQ(p.pictures.size(), c.refused ? 0 : 1);
        EXPECT_EQ(texts(n), c.messages);
    }
}

TEST_F(ListFile, MissingFilesAreReportedAndSkipped)
{
    const QString pic = media("a.jpg");
    const QString gone = dir.file("media/gone.jpg");
    const QString goneLyrics = dir.file("media/gone.lrc");
    Project p;
    // Section 0's main file is missing, so that item is dropped. Section 1 keeps its item but
    // loses the key-34 edge image and the key-41 layer that name the missing file. Section 2 loses
    // its lyrics from keys 15 and 17.
    const ListReadResult r = read(
        listFile("[0]\n3=Pictrues1\n5=" + gone + "\n[1]\n3=Pictrues2\n5=" + pic + "\n34=" + gone +
                 "\n41=|%|1&" + gone + "|&|1&2&100&100|%|0&" + pic + "|&|3&4&100&100\n"
                 "[2]\n3=Pictrues3\n5=" + pic + "\n15=" + goneLyrics + "\n17=gone.lrc\n"),
        p);
    EXPECT_EQ(r.added, 2);
    EXPECT_EQ(r.dropped, 1);
    // One message per missing reference, in file order: the dropped item, the edge image, the
    // layer, then the lyrics.
    EXPECT_THAT(texts(notifier), ElementsAre(openMissing(gone), openMissing(gone), openMissing(gone),
                                             openMissing(goneLyrics)));
    // The dropped section leaves no gap, so index 0 is section 1 and index 1 is section 2.
    ASSERT_EQ(p.pictures.size(), 2);
    EXPECT_TRUE(p.pictures.at(0)->AddEdgeImage.isEmpty());
    // The rest of the layer string stays.
    EXPECT_EQ(p.pictures.at(0)->AddImages, "|%|0&" + pic + "|&|3&4&100&100");
    EXPECT_TRUE(p.pictures.at(1)->LrcFileName.isEmpty());
    EXPECT_TRUE(p.pictures.at(1)->LrcFileNameText.isEmpty());
}

TEST_F(ListFile, MissingMediaIsReportedAndLeftOutOnWriting)
{
    MediaList list;
    TMyRec gone = pictureTemplate(dir.file("media/gone.jpg"), 10, 10);
    gone.Id = "Pictrues1";
    list.append(gone);
    TMyRec kept = pictureTemplate(media("a.jpg"), 10, 10);
    kept.Id = "Pictrues2";
    list.append(kept);
    const DocumentOptions options;
    // Writing still succeeds when one item's media is missing; that item is reported with the save
    // message and skipped.
    EXPECT_TRUE(write(dir.file("image.lif"), list, &options));
    EXPECT_THAT(texts(notifier), ElementsAre(QStringLiteral("保存文档错误！文件 %1 无法找到，可能已被移动、删除，或已被改名！")
                                                 .arg(gone.OriginalImageFileName)
                                                 .toStdString()));
    const platform::IniFile ini(dir.file("image.lif"));
    // Sections follow list position: the skipped first item leaves no section 0, and the kept item
    // is written as section 1.
    EXPECT_FALSE(ini.hasSection("0"));
    EXPECT_EQ(ini.readString("1", "5"), kept.OriginalImageFileName);
}

TEST_F(ListFile, EmptyListWritesNoFile)
{
    const QString path = dir.write("music.lif", "[Ver]\nv=203\n");
    // An empty list counts as success and removes a list file already at that path.
    EXPECT_TRUE(write(path, MediaList{}, nullptr));
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ListFile, RelativeModeCopiesBesideTheListFile)
{
    // Folders one and three hold the same bytes under one name, and two holds other bytes under
    // that name, so copying beside the list file must both reuse and rename.
    const QString first = dir.write("one/photo.jpg", "first");
    const QString second = dir.write("two/photo.jpg", "second");
    const QString same = dir.write("three/photo.jpg", "first");
    const QString sticker = media("star.png");
    const QString lyrics = media("song.lrc");
    Project source;
    for (const QString& path : {first, second, same})
        source.AddNodeToList(pictureTemplate(path, 10, 10), 1);
    // The layer names a sticker and yet another photo.jpg with new bytes, which needs a third copy
    // name.
    source.pictures.at(2)->AddImages = "|%|1&" + sticker + "|&|1&2&100&100|%|1&" + media("photo.jpg", "third") +
                                       "|&|5&6&100&100";
    source.AddMusicNodeToList(musicTemplate(media("song.mp3"), kSecond, "mp3"));
    source.music.at(0)->LrcFileName = lyrics;

    const QString staging = dir.file("staging");
    QDir().mkpath(staging);
    const DocumentOptions options;
    ASSERT_TRUE(write(staging + "/image.lif", source.pictures, &options, ListFileMode::Relative));
    ASSERT_TRUE(write(staging + "/music.lif", source.music, nullptr, ListFileMode::Relative));
    EXPECT_THAT(texts(notifier), ElementsAre());

    // Every referenced file is copied into the staging folder; the second distinct photo.jpg
    // becomes photo_1.jpg and the layer's photo becomes photo_2.jpg.
    EXPECT_THAT(QDir(staging).entryList(QDir::Files),
                UnorderedElementsAre("image.lif", "music.lif", "photo.jpg", "photo_1.jpg", "photo_2.jpg",
                                     "star.png", "song.mp3", "song.lrc"));
    const platform::IniFile ini(staging + "/image.lif");
    EXPECT_EQ(ini.readString("0", "5"), "photo.jpg");
    EXPECT_EQ(ini.readString("1", "5"), "photo_1.jpg");
    EXPECT_EQ(ini.readString("2", "5"), "photo.jpg"); // identical bytes: one copy
    // Key 6 stores only the |Z:| marker, and layer paths carry the marker before the copied name,
    // while keys 5 and 15 store bare names.
    EXPECT_EQ(ini.readString("0", "6"), "|Z:|");
    EXPECT_EQ(ini.readString("2", "41"), "|%|1&|Z:|star.png|&|1&2&100&100|%|1&|Z:|photo_2.jpg|&|5&6&100&100");
    EXPECT_EQ(platform::IniFile(staging + "/music.lif").readString("0", "15"), "song.lrc");
    QFile copy(staging + "/photo_1.jpg");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "second");

    // Relative reading turns each stored name, with or without the marker, into a path inside the
    // staging folder.
    Project opened;
    EXPECT_EQ(read(staging + "/image.lif", opened, ListFileMode::Relative).added, 3);
    EXPECT_EQ(read(staging + "/music.lif", opened, ListFileMode::Relative, true).added, 1);
    EXPECT_THAT(texts(notifier), ElementsAre());
    EXPECT_EQ(opened.pictures.at(1)->OriginalImageFileName, staging + "/photo_1.jpg");
    EXPECT_EQ(opened.pictures.at(2)->AddImages,
              "|%|1&" + staging + "/star.png|&|1&2&100&100|%|1&" + staging + "/photo_2.jpg|&|5&6&100&100");
    EXPECT_EQ(opened.music.at(0)->LrcFileName, staging + "/song.lrc");
}

TEST_F(ListFile, RelativeModeRefusesPathsOutsideItsFolder)
{
    const QString outside = media("x.jpg");
    const QString inside = dir.write("doc/y.jpg", "y");
    struct Case { QString key5; bool read; };
    // A relative path climbing out of doc and an absolute path elsewhere are both refused although
    // the file exists; only a plain name resolving inside doc is read.
    const Case cases[] = {
        {"../media/x.jpg", false},
        {outside, false},
        {"y.jpg", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key5.toStdString());
        test::RecordingNotifier n;
        Project p;
        const QString file = dir.write("doc/image.lif", ("[0]\n3=Pictrues1\n5=" + c.key5 + "\n").toUtf8());
        const ListReadResult r = readListFile(file, p, ListFileMode::Relative, false, n);
        EXPECT_EQ(r.added, c.read ? 1 : 0);
        if (c.read) {
            EXPECT_EQ(p.pictures.at(0)->OriginalImageFileName, inside);
            EXPECT_THAT(texts(n), ElementsAre());
        } else {
            // The refusal uses the missing-file message with the path as stored.
            EXPECT_THAT(texts(n), ElementsAre(openMissing(c.key5)));
        }
    }
}

TEST_F(ListFile, RelativeModeDropsStickersNotBesideTheListFile)
{
    dir.write("doc/y.jpg", "y");
    const QString star = dir.write("doc/star.png", "s");
    Project p;
    // Four layers: a marked name that does not exist, a marked name climbing out of doc, an
    // absolute path without the marker, and a marked name beside the list file; only the last
    // survives, expanded to its full path.
    const QString file = dir.write("doc/image.lif", "[0]\n3=Pictrues1\n5=y.jpg\n41=|%|1&|Z:|gone.png|&|1&1"
                                                    "|%|1&|Z:|../media/x.png|&|2&2"
                                                    "|%|1&/etc/hosts|&|3&3"
                                                    "|%|1&|Z:|star.png|&|4&4\n");
    read(file, p, ListFileMode::Relative);
    ASSERT_EQ(p.pictures.size(), 1);
    EXPECT_EQ(p.pictures.at(0)->AddImages, "|%|1&" + star + "|&|4&4");
    // Each dropped layer is named by its stored path without the marker.
    EXPECT_THAT(texts(notifier),
                ElementsAre(openMissing("gone.png"), openMissing("../media/x.png"), openMissing("/etc/hosts")));
}

TEST_F(ListFile, OptionsRoundTrip)
{
    DocumentOptions custom;
    custom.profileKey = "7";
    custom.profileText = "MP4||libx264||1920*1080";
    custom.watermarkResolution = "1920*1080";
    custom.layersResolution = "1280*720";
    custom.customWidth = 720;
    custom.customHeight = 1280;
    custom.templateCaption = "书本记忆";
    custom.presetTag = 10;
    custom.templateFile = "Book.vxt";
    struct Case { DocumentOptions options; QString key6; };
    // Key 6 of Options joins caption, tag and template file with |_|; default options write no tag
    // part, so their value has two parts.
    const Case cases[] = {{DocumentOptions{}, "无场景|_|F.vxt"}, {custom, "书本记忆|_|10|_|Book.vxt"}};

    MediaList list;
    TMyRec r = pictureTemplate(media("a.jpg"), 10, 10);
    r.Id = "Pictrues1";
    list.append(r);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key6.toStdString());
        ASSERT_TRUE(write(dir.file("image.lif"), list, &c.options));
        const platform::IniFile ini(dir.file("image.lif"));
        EXPECT_EQ(ini.readString("Options", "6"), c.key6);
        EXPECT_EQ(ini.hasKey("Options", "4"), c.options.customWidth != 1280);
        Project p;
        const ListReadResult r = read(dir.file("image.lif"), p);
        ASSERT_TRUE(r.options.has_value());
        EXPECT_EQ(*r.options, c.options);
    }
}

TEST_F(ListFile, StoredTemplateFileMustBeABaseName)
{
    Project p;
    // The template part is a path rather than a bare name, so it reads as F.vxt, the name default
    // options store, and tag 99 reads as 0, while the caption and profile key stand.
    const ListReadResult r = read(listFile("[Options]\n0=3\n6=Evil|_|99|_|../../x.vxt\n"), p);
    ASSERT_TRUE(r.options.has_value());
    EXPECT_EQ(r.options->profileKey, "3");
    EXPECT_EQ(r.options->templateCaption, "Evil");
    EXPECT_EQ(r.options->presetTag, 0);
    EXPECT_EQ(r.options->templateFile, "F.vxt");
}
