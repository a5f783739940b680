/*
 * Checks the text layer of output profiles and the table that keeps them. parseProfile splits a
 * profile string into twelve fields and keeps their case, and profileText joins them back. The
 * validity checks refuse option-like or unknown values, using the same frame-rate and size bounds
 * as the encoder option parser. The stored form is hex text made with a key taken from the
 * settings. ProfileTable loads the delivered rows and then the stored changes, drops changes
 * written under an older ProfileVersion, and falls back to the delivered row or to row 1 when a
 * change, an index or a key is invalid.
 */
#include <gmock/gmock.h>

#include "encode/encoder_config.h"
#include "encode/output_record.h"
#include "encode/output_profile.h"
#include "encode/profile_fields.h"
#include "encode/profile_table.h"
#include "encode/stored_profile.h"
#include "model/param_grid.h"
#include "platform/ini_file.h"
#include "support/temp_dir.h"

#include <QRegularExpression>

using namespace vexa::encode;
using vexa::platform::IniFile;

namespace {

// Gives std::string for EXPECT_EQ against literals and readable failure output.
std::string s(const QString& text) { return text.toStdString(); }

QString deliveredPath() { return QStringLiteral(VEXA_SOURCE_DATA_DIR "/VXZPV.vxm"); }

} // namespace

// The twelve fields are caption, container, extension, size, video codec, rate, audio codec and
// quality class, then after "+" four "&"-separated lists whose entries are split by "|".
TEST(ProfileParse, KeepsCaseAndListsOfTheTwelveFields)
{
    const QString text = QStringLiteral(
        "高清 MP4||mp4&mp4@1280*720&H264&25&AAC&3+1280*720|960*540&H264|MPEG4&25|29.97&AAC|MP3");
    const auto p = parseProfile(text);
    ASSERT_TRUE(p);
    EXPECT_EQ(s(p->caption), "高清 MP4");
    EXPECT_EQ(s(p->videoCodec), "H264");
    EXPECT_EQ(s(p->sizeList), "1280*720|960*540");
    EXPECT_EQ(s(p->videoCodecList), "H264|MPEG4");
    EXPECT_EQ(s(p->frameRateList), "25|29.97");
    EXPECT_EQ(s(p->audioCodecList), "AAC|MP3");
    // An empty result from listsProblem means every entry of every list passes its field's check.
    EXPECT_TRUE(listsProblem(*p).isEmpty());
    // profileText rebuilds the exact input, so parsing and writing back loses nothing, not even
    // letter case or the Chinese caption.
    EXPECT_EQ(profileText(*p), text);
    // The preview profile parses; its placeholder lists are never offered.
    const auto preview = parseProfile(previewProfileText(QStringLiteral("800*600")));
    ASSERT_TRUE(preview);
    // The preview profile parses as a whole, yet its lists are reported as a problem, so they are
    // never offered.
    EXPECT_FALSE(listsProblem(*preview).isEmpty());
}

TEST(ProfileValidation, RefusesFieldsThatWouldInjectOrBreak)
{
    // Each text must fail in three places: parseProfile with a reason, outputRecord with a
    // refusal, and GetOutputFileExt with an empty extension.
    const char* refused[] = {
        "A||mp4&mp4@1280*720&h264 -f null&25&AAC&3+",      // blank-separated options in a codec
        "A||mp4&mp4@1280*720 -y&H264&25&AAC&3+",           // options after a size
        "A||mp4&mp4@-y&H264&25&AAC&3+",                    // an automatic size that looks like an option
        "A||mp4&mp4@1280*720&H264&25 -t 1&AAC&3+",         // options after a rate
        "A||mp4&mp4@1280*720&H264&25&AAC -vn&3+",
        "A||mp4&mp4@1280*720&H264&25&AAC&3 -y+",
        "A||mp4 -y&mp4@1280*720&H264&25&AAC&3+",
        "A||mp4&../x@1280*720&H264&25&AAC&3+",             // a path in the extension
        "A||nosuchmuxer&mp4@1280*720&H264&25&AAC&3+",      // names the libraries do not know
        "A||mp4&mp4@1280*720&nosuchcodec&25&AAC&3+",
        "A||mp4&mp4@1280*720&H264&25&AMR_NB&3+",           // no AMR-NB encoder on Debian
        "A||mp4&mp4@1280*720&AAC&25&AAC&3+",               // an audio encoder as video codec
        "A||mp4&mp4@1280*720&H264&25&H264&3+",
        "A||mp4&zzzq@1280*720&H264&25&AAC&3+",             // no muxer for the extension
        "A||mp4&mp4@0*720&H264&25&AAC&3+",                 // sizes out of bounds
        "A||mp4&mp4@1280*99999&H264&25&AAC&3+",
        "A||mp4&mp4@1280*720&H264&0&AAC&3+",               // rates that are not rates
        "A||mp4&mp4@1280*720&H264&abc&AAC&3+",
        // Rates and sizes the command line would refuse: one rule for both.
        "A||mp4&mp4@1280*720&H264&0.001&AAC&3+",           // an 8 s project would last 200,000 s
        "A||mp4&mp4@1280*720&H264&0.5&AAC&3+",
        "A||mp4&mp4@1280*720&H264&121&AAC&3+",
        "A||mp4&mp4@1280*720&H264&12.5&AAC&3+",            // frames are counted whole
        "A||mp4&mp4@1281*720&H264&25&AAC&3+",              // odd sides
        "A||mp4&mp4@8000*720&H264&25&AAC&3+",              // beyond the encoder's largest side
        "A||mp4&mp4@1280*720&H264&25&AAC&99+",
        "A||mp4&mp4@1280*720&H264&25&AAC&3",               // separators missing
        "A|mp4&mp4@1280*720&H264&25&AAC&3+",
        "A||mp4&mp4@1280*720&H264&AAC+",
        "||mp4&mp4@1280*720&H264&25&AAC&3+",               // no caption
        "",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        QString why;
        EXPECT_FALSE(parseProfile(QString::fromUtf8(text), &why));
        EXPECT_FALSE(why.isEmpty());
        EXPECT_TRUE(std::holds_alternative<ProfileRefusal>(outputRecord(QString::fromUtf8(text))));
        // A refused profile yields no extension at all, not even a lone dot.
        EXPECT_TRUE(GetOutputFileExt(QString::fromUtf8(text)).isEmpty());
    }
}

// The same bounds serve the command line, the profiles and the encoder.
TEST(ProfileValidation, FrameRateAndSizeFollowTheSharedBounds)
{
    // Accepted rates are whole numbers from 1 to 120, plus exactly the texts "29.97" and "23.976";
    // "29.970" and "25.5" fail, which shows the text is matched rather than merely parsed as a
    // number.
    for (const char* rate : {"1", "15", "25", "29.97", "23.976", "30", "120"}) {
        SCOPED_TRACE(rate);
        EXPECT_TRUE(isFrameRateText(QString::fromLatin1(rate)));
    }
    for (const char* rate : {"0", "0.001", "0.9", "121", "240", "25.5", "29.970", "-25", ""}) {
        SCOPED_TRACE(rate);
        EXPECT_FALSE(isFrameRateText(QString::fromLatin1(rate)));
    }
    // Sides run from 16 to 7680 and must be even; "14*16" is below the bound, "7682" above it, and
    // 1281 and 721 are odd.
    EXPECT_TRUE(isSizeText(QStringLiteral("16*16")));
    EXPECT_TRUE(isSizeText(QStringLiteral("7680*4320")));
    for (const char* size : {"14*16", "7682*720", "1281*720", "1280*721"}) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(isSizeText(QString::fromLatin1(size)));
        // Rewrites "W*H" as "WxH" for the -s option, showing that the encoder option parser
        // refuses the same sizes.
        QString wxh = QString::fromLatin1(size).replace('*', 'x');
        EXPECT_FALSE(parseEncoderOptions((QStringLiteral(" -s ") + wxh).toStdString()).ok());
    }
    EXPECT_FALSE(parseEncoderOptions(" -r 0.001").ok());
    EXPECT_FALSE(parseEncoderOptions(" -r 121").ok());
    // The option parser takes the fraction form, so 30000/1001 passes where the decimal 0.001 and
    // 121 do not.
    EXPECT_TRUE(parseEncoderOptions(" -r 30000/1001").ok());
}

TEST(ProfileValidation, ListsThatTheDialogCannotOffer)
{
    // Each of these is refused: an option after a list entry, a rate that is not a rate, an empty
    // entry between "||", and a "+" part with one list instead of four.
    const char* refused[] = {
        "A||mp4&mp4@1280*720&H264&25&AAC&3+1280*720 -y&&&",
        "A||mp4&mp4@1280*720&H264&25&AAC&3+&H264 -y&&",
        "A||mp4&mp4@1280*720&H264&25&AAC&3+&&25|x&",
        "A||mp4&mp4@1280*720&H264&25&AAC&3+&&&AAC||MP3",
        "A||mp4&mp4@1280*720&H264&25&AAC&3+1280*720",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(isTableProfile(QString::fromUtf8(text)));
    }
    // Four empty lists after "+" are enough for the table.
    EXPECT_TRUE(isTableProfile(QStringLiteral("A||mp4&mp4@1280*720&H264&25&AAC&3+&&&")));
}

TEST(ProfileStoredForm, RoundTripsChineseAndRefusesMalformedHex)
{
    const QString text = QStringLiteral("竖屏主图视频（MP4）||mp4&mp4@720*1280&H264&25&AAC&3+&&&");
    // Encoding with the default key gives hex text.
    const QString hex = encodeStoredProfile(text);
    // Only uppercase hex digits are written, two per UTF-8 byte, so the stored form is exactly as
    // long as twice the UTF-8 text.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\A[0-9A-F]+\\z")).match(hex).hasMatch());
    EXPECT_EQ(hex.size(), text.toUtf8().size() * 2);
    EXPECT_EQ(decodeStoredProfile(hex), text);
    // Decoding also accepts lowercase hex.
    EXPECT_EQ(decodeStoredProfile(hex.toLower()), text);

    // The key is applied: another key does not give the text back.
    const ProfileKey other{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_NE(decodeStoredProfile(hex, other), std::optional(text));
    // A profile encoded with a key decodes with the same key.
    EXPECT_EQ(decodeStoredProfile(encodeStoredProfile(text, other), other), text);

    // Refused inputs: empty, odd length, a non-hex digit, a space, a long run of hex digits, and a
    // first byte changed so that the decoded bytes are not valid UTF-8.
    const QString malformed[] = {QString(), hex.left(hex.size() - 1), QStringLiteral("0G") + hex,
                                 QStringLiteral("12 34"), QString(9000, u'A'),
                                 // valid hex whose bytes are not UTF-8 once the key is removed
                                 encodeStoredProfile(QStringLiteral("ab")).replace(0, 2, QStringLiteral("A5"))};
    for (const QString& m : malformed) {
        SCOPED_TRACE(m.left(40).toStdString());
        EXPECT_FALSE(decodeStoredProfile(m));
    }
}

TEST(ProfileStoredForm, KeyComesFromTheSettingsWhenWellFormed)
{
    // ProfileKey is read from [options]; it is used only when it is exactly sixteen hex digits,
    // one byte per pair, e.g. "0102030405060708" gives {1,...,8}; a missing key, fourteen digits
    // or non-hex text give kDefaultProfileKey.
    EXPECT_EQ(profileKeyFromSettings(IniFile::fromText(QStringLiteral("[options]\n"))), kDefaultProfileKey);
    EXPECT_EQ(profileKeyFromSettings(IniFile::fromText(QStringLiteral("[options]\nProfileKey=0102030405060708\n"))),
              (ProfileKey{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(profileKeyFromSettings(IniFile::fromText(QStringLiteral("[options]\nProfileKey=01020304050607\n"))),
              kDefaultProfileKey);
    EXPECT_EQ(profileKeyFromSettings(IniFile::fromText(QStringLiteral("[options]\nProfileKey=01020304050607XY\n"))),
              kDefaultProfileKey);
}

TEST(ProfileDelivered, SixRowsThatParseAndCheck)
{
    const IniFile file(deliveredPath());
    ASSERT_TRUE(file.exists());
    const QStringList keys = file.keys(QStringLiteral("Profile"));
    // The delivered rows are keyed "0" to "5", in that order, with no gaps.
    ASSERT_EQ(keys, (QStringList{"0", "1", "2", "3", "4", "5"}));
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        QString why;
        EXPECT_TRUE(isTableProfile(file.readString(QStringLiteral("Profile"), key), &why)) << s(why);
    }
    // Row 1, the default, is 1280 x 720 H.264 in MP4 with AAC sound.
    const auto parsed = outputRecord(file.readString(QStringLiteral("Profile"), QStringLiteral("1")));
    ASSERT_TRUE(std::holds_alternative<OutputRecord>(parsed));
    const OutputRecord& row1 = std::get<OutputRecord>(parsed);
    EXPECT_EQ(row1.frameSize, QSize(1280, 720));
    EXPECT_EQ(s(row1.videoEncoder), "libx264");
    EXPECT_EQ(s(row1.extension), "mp4");
    EXPECT_EQ(s(row1.audioEncoder), "aac");
}

// Each test gets its own temporary directory; settingsWith writes Settings.vxs and opens it, and
// load reports a failed load and then goes on with an empty table.
class ProfileTableTest : public testing::Test {
protected:
    vexa::test::TempDir dir;
    // Members are set up in declaration order, so dir exists before its file path is taken.
    QString settingsPath = dir.file(QStringLiteral("Settings.vxs"));

    IniFile settingsWith(const QString& text) const
    {
        dir.write(QStringLiteral("Settings.vxs"), text.toUtf8());
        return IniFile(settingsPath);
    }
    ProfileTable load(IniFile& settings) const
    {
        QString why;
        auto table = ProfileTable::load(deliveredPath(), settings, &why);
        EXPECT_TRUE(table) << s(why);
        return table ? *table : ProfileTable{};
    }
    // A valid table profile that differs from delivered row 1 in size, codecs, rate and class.
    QString changedRow1() const
    {
        return QStringLiteral("高清主图视频||mp4&mp4@960*540&MPEG4&30&MP3&5+&&&");
    }
};

TEST_F(ProfileTableTest, OldVersionDropsStoredChangesAndWritesTheCurrentOne)
{
    // Both a missing ProfileVersion and 109 count as old: the stored row is ignored, the Profile
    // section is removed from the file, and ProfileVersion 110 is written.
    for (const char* version : {"", "ProfileVersion=109\n"}) {
        SCOPED_TRACE(version);
        IniFile settings = settingsWith(QStringLiteral("[options]\n%1[Profile]\n1=%2\n")
                                            .arg(QLatin1String(version), encodeStoredProfile(changedRow1())));
        const ProfileTable table = load(settings);
        EXPECT_EQ(table.current(1), table.delivered(1));
        const IniFile reread(settingsPath);
        EXPECT_FALSE(reread.hasSection(QStringLiteral("Profile")));
        EXPECT_EQ(reread.readInteger(QStringLiteral("options"), QStringLiteral("ProfileVersion"), 0), 110);
    }
}

TEST_F(ProfileTableTest, StoredChangesAreReadAndInvalidOnesFallBack)
{
    const QString injected = QStringLiteral("X||mp4&mp4@1280*720&h264 -f null&25&AAC&3+&&&");
    // Row 1 holds a valid change, row 2 is not hex, and row 3 decodes but fails validation; rows 2
    // and 3 keep the delivered text.
    IniFile settings = settingsWith(QStringLiteral("[options]\nProfileVersion=110\n[Profile]\n1=%1\n2=ZZ12\n3=%2\n")
                                        .arg(encodeStoredProfile(changedRow1()), encodeStoredProfile(injected)));
    const ProfileTable table = load(settings);
    ASSERT_EQ(table.rowCount(), 6);
    EXPECT_EQ(table.current(1), changedRow1());
    EXPECT_EQ(table.current(2), table.delivered(2));
    EXPECT_EQ(table.current(3), table.delivered(3));
    EXPECT_NE(table.delivered(1), changedRow1());
    // Each refusal is there to be shown, naming the row and why.
    ASSERT_EQ(table.refusals().size(), 2);
    // Refusals are listed in row order; row 1 does not appear, because its change was accepted.
    EXPECT_EQ(table.refusals()[0].row, 2);
    EXPECT_EQ(table.refusals()[1].row, 3);
    EXPECT_FALSE(table.refusals()[1].why.isEmpty());
}

// A settings file or a document from elsewhere may carry any rate: one that
// no run can make is refused with a reason, and the delivered row holds.
TEST_F(ProfileTableTest, ARateBeyondTheBoundsIsRefusedWithAReason)
{
    // A rate below the bounds that a stored or document profile could still hold.
    const QString slow = QStringLiteral("慢||mp4&mp4@1280*720&H264&0.001&AAC&3+&&&");
    IniFile settings = settingsWith(
        QStringLiteral("[options]\nProfileVersion=110\n[Profile]\n1=%1\n").arg(encodeStoredProfile(slow)));
    ProfileTable table = load(settings);
    EXPECT_EQ(table.current(1), table.delivered(1));
    ASSERT_EQ(table.refusals().size(), 1);
    EXPECT_EQ(table.refusals()[0].row, 1);
    // The reason quotes the offending value, so the user can see which field was wrong.
    EXPECT_TRUE(table.refusals()[0].why.contains(QStringLiteral("0.001"))) << s(table.refusals()[0].why);

    QString refusal;
    // applyDocumentProfile returns the row it chose for the key and keeps the delivered text when
    // the profile is refused.
    EXPECT_EQ(table.applyDocumentProfile(QStringLiteral("1"), slow, &refusal), 1);
    EXPECT_EQ(table.current(1), table.delivered(1));
    EXPECT_TRUE(refusal.contains(QStringLiteral("0.001"))) << s(refusal);
    // A document without a profile of its own is no refusal.
    EXPECT_EQ(table.applyDocumentProfile(QStringLiteral("1"), QStringLiteral("1"), &refusal), 1);
    // The refusal text is cleared on each call, so an earlier refusal does not linger.
    EXPECT_TRUE(refusal.isEmpty());
    EXPECT_EQ(table.applyDocumentProfile(QStringLiteral("1"), changedRow1(), &refusal), 1);
    EXPECT_TRUE(refusal.isEmpty());
}

TEST_F(ProfileTableTest, ChangeIsStoredResetStaysInMemoryAndNextStartReadsTheChange)
{
    // ProfileVersion 110 is current, so nothing stored is dropped on load.
    IniFile settings = settingsWith(QStringLiteral("[options]\nProfileVersion=110\n"));
    ProfileTable table = load(settings);
    // storeChange both writes the settings file and replaces the row in memory.
    ASSERT_TRUE(table.storeChange(1, changedRow1(), settings));
    EXPECT_EQ(table.current(1), changedRow1());

    // Restore defaults, then Cancel: memory holds the delivered text ...
    table.resetToDelivered(1);
    EXPECT_EQ(table.current(1), table.delivered(1));
    // ... while the settings file keeps the change for the next start.
    IniFile reread(settingsPath);
    // A new load from the same file reads the stored change back.
    EXPECT_EQ(load(reread).current(1), changedRow1());

    QString why;
    EXPECT_FALSE(table.storeChange(1, QStringLiteral("X||mp4&mp4@1280*720 -y&H264&25&AAC&3+&&&"), settings, &why));
    EXPECT_FALSE(why.isEmpty());
    // There is no row 6, since rows run from 0 to 5, so the store is refused.
    EXPECT_FALSE(table.storeChange(6, changedRow1(), settings));
    // Failed stores leave the row in memory as it was before them.
    EXPECT_EQ(table.current(1), table.delivered(1));
}

TEST_F(ProfileTableTest, UnknownIndexOrKeyFallsBackToRowOne)
{
    IniFile settings = settingsWith(QStringLiteral("[options]\nProfileVersion=110\nProfileIndex=3\n"));
    ProfileTable table = load(settings);
    // A ProfileIndex within the rows is returned as stored.
    EXPECT_EQ(table.storedProfileIndex(settings), 3);
    // Past the last row, negative, far out of range, not a number or too large for an int: each
    // falls back to row 1.
    for (const char* index : {"6", "-1", "255", "x", "99999999999"}) {
        SCOPED_TRACE(index);
        settings.writeString(QStringLiteral("options"), QStringLiteral("ProfileIndex"), QLatin1String(index));
        EXPECT_EQ(table.storedProfileIndex(settings), 1);
    }
    EXPECT_EQ(table.validRow(5), 5);
    // validRow and rowOfKey use the same rule: a known row is kept and anything else becomes row
    // 1.
    EXPECT_EQ(table.validRow(6), 1);
    EXPECT_EQ(table.rowOfKey(QStringLiteral("4")), 4);
    EXPECT_EQ(table.rowOfKey(QStringLiteral("17")), 1);
}

TEST_F(ProfileTableTest, DocumentProfileReplacesTheRowOnlyWhenValid)
{
    IniFile settings = settingsWith(QStringLiteral("[options]\nProfileVersion=110\n"));
    ProfileTable table = load(settings);
    EXPECT_EQ(table.applyDocumentProfile(QStringLiteral("1"), changedRow1()), 1);
    EXPECT_EQ(table.current(1), changedRow1());
    // A string without "||" or with a forged field restores the delivered one.
    EXPECT_EQ(table.applyDocumentProfile(QStringLiteral("1"), QStringLiteral("1")), 1);
    EXPECT_EQ(table.current(1), table.delivered(1));
    // A 1*1 size is below the bounds, so row 2 keeps its delivered text.
    EXPECT_EQ(table.applyDocumentProfile(QStringLiteral("2"), QStringLiteral("X||mp4&mp4@1*1&H264&25&AAC&3+&&&")), 2);
    EXPECT_EQ(table.current(2), table.delivered(2));
    // An unknown key picks row 1 and leaves the other rows alone.
    EXPECT_EQ(table.applyDocumentProfile(QStringLiteral("42"), changedRow1()), 1);

    vexa::model::ParamGrid grid;
    // The current texts go to the ProfileCurrent cells and the delivered texts to ProfileLoaded,
    // each at its row's index.
    table.writeToGrid(grid);
    EXPECT_EQ(grid.cell(vexa::model::ParamGrid::ProfileCurrent, 1), changedRow1());
    EXPECT_EQ(grid.cell(vexa::model::ParamGrid::ProfileLoaded, 1), table.delivered(1));
    EXPECT_EQ(grid.cell(vexa::model::ParamGrid::ProfileLoaded, 5), table.delivered(5));
}

TEST_F(ProfileTableTest, BrokenDeliveredFileIsRefusedWithAReason)
{
    // An IniFile made without a file stands in for the settings.
    IniFile settings;
    // An empty file, an empty Profile section, a row that fails validation and a key that is not a
    // number: each must be refused with a reason.
    const char* files[] = {
        "",
        "[Profile]\n",
        "[Profile]\n0=A||mp4&mp4@1280*720&H264&25&AAC&3+&&&\n1=B||mp4&mp4@1280*720 -y&H264&25&AAC&3+&&&\n",
        "[Profile]\nfirst=A||mp4&mp4@1280*720&H264&25&AAC&3+&&&\n",
    };
    for (const char* text : files) {
        SCOPED_TRACE(text);
        const QString path = dir.write(QStringLiteral("broken.vxm"), QByteArray(text));
        QString why;
        EXPECT_FALSE(ProfileTable::load(path, settings, &why));
        EXPECT_FALSE(why.isEmpty());
    }
    QString why;
    // A missing delivered file is refused as well.
    EXPECT_FALSE(ProfileTable::load(dir.file(QStringLiteral("missing.vxm")), settings, &why));
}
