/*
 * Tests how effect keys are parsed and how Effects.ini and Alpha.ini are read from a data folder.
 * The key cases go through parseEffectKey alone. The fixture builds a fresh data tree for each
 * test: one lowercase video, one stored with an uppercase name, and one video beside the folder
 * rather than in it. Each entry can then be checked for how it resolves, how case is matched and
 * whether it is refused for leaving the folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "render/overlay_video_settings.h"
#include "support/temp_dir.h"

namespace vexa::render {
namespace {

struct KeyCase {
    const char* key;
    int startOffset;
    int blendMode;
};

// From these cases, characters 2–3 give the start offset and 4–5 the blend mode, and each pair
// falls back to its own default (3, 1) when it is not two digits. For example, "ef-109" loses its
// offset to the sign but keeps mode 9, and any key under six characters gets both defaults.
const KeyCase kKeyCases[] = {
    {"ef0511", 5, 11},    // both pairs read
    {"EF1203", 12, 3},
    {"ab0012x", 0, 12},   // longer keys read the same places
    {"efxx07", 3, 7},     // offset not a number
    {"ef09zz", 9, 1},     // mode not a number
    {"ef9", 3, 1},        // shorter than six: both defaults
    {"ef09", 3, 1},
    {"ef091", 3, 1},
    {"ef-109", 3, 9},     // a sign is no offset
    {"ef 509", 3, 9},     // nor a blank
    {"ef0099", 0, 99},    // read as written; unknown modes mix nothing later
};

TEST(OverlayVideoSettings, EffectKeysGiveOffsetAndMode)
{
    for (const KeyCase& c : kKeyCases) {
        const EffectKey k = parseEffectKey(QString::fromLatin1(c.key));
        EXPECT_EQ(k.startOffset, c.startOffset) << c.key;
        EXPECT_EQ(k.blendMode, c.blendMode) << c.key;
    }
}

class DataFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(dir.path()).mkpath(QStringLiteral("data/Scene"));
        // The trailing slash lets expected paths be built by plain concatenation with the relative
        // names.
        data = dir.file(QStringLiteral("data")) + QLatin1Char('/');
        dir.write(QStringLiteral("data/Scene/leak.mp4"), "x");
        // The entry asks for "Scene/dust.mp4", so the reader must return this on-disk spelling
        // rather than the name as written.
        dir.write(QStringLiteral("data/Scene/Dust.MP4"), "x");
        // The file exists, so climbing entries would name a real file; refusal is not just a
        // missing file.
        dir.write(QStringLiteral("outside.mp4"), "x");
    }
    QString ini(const QString& name, const QByteArray& text) { return dir.write(QStringLiteral("data/") + name, text); }

    test::TempDir dir;
    QString data;
};

TEST_F(DataFolder, EffectEntriesKeepSectionOrderAndRefuseOutsideNames)
{
    // The entries use CRLF line ends and one backslash separator, and the last line sits in a
    // second section. e1 is too short to carry an offset or mode but still names a usable file.
    const QString path = ini(QStringLiteral("Effects.ini"),
                             "[file]\r\n"
                             "zz0511=Scene\\leak.mp4\r\n"
                             "aa0102=Scene/dust.mp4\r\n"
                             "e1=Scene/leak.mp4\r\n"
                             "up0101=../outside.mp4\r\n"
                             "ab0101=Scene/../../outside.mp4\r\n"
                             "ro0101=/etc/passwd\r\n"
                             "dr0101=Scene\r\n"
                             "no0101=Scene/none.mp4\r\n"
                             "em0101=\r\n"
                             "[other]\r\nxx0101=Scene/leak.mp4\r\n");
    const auto all = readEffectVideos(path, data);
    // Nine entries come from the [file] section; the [other] section's entry is never read.
    ASSERT_EQ(all.size(), 9u);
    EXPECT_EQ(all[0].key, QStringLiteral("zz0511"));
    EXPECT_EQ(all[0].startOffset, 5);
    EXPECT_EQ(all[0].blendMode, 11);
    EXPECT_EQ(all[0].file.path, data + QStringLiteral("Scene/leak.mp4"));
    EXPECT_EQ(all[1].file.path, data + QStringLiteral("Scene/Dust.MP4"));   // case folded on disk
    EXPECT_EQ(all[2].startOffset, 3);
    EXPECT_EQ(all[2].blendMode, 1);
    using P = DataFileReference::Problem;
    // The expected order follows the section order. Both "../" and "Scene/../../" climb out, a
    // bare folder name is NotAFile, and an empty value is Empty.
    const P expected[] = {P::None, P::None, P::None, P::ClimbsOut, P::ClimbsOut,
                          P::Absolute, P::NotAFile, P::Missing, P::Empty};
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].file.problem, expected[i]) << qPrintable(all[i].key);
        // A refused entry keeps no path but always has a problem text.
        if (!all[i].file.usable()) {
            EXPECT_TRUE(all[i].file.path.isEmpty());
            EXPECT_FALSE(dataFileProblemText(all[i].file).isEmpty());
        }
    }
    EXPECT_EQ(usableEffectVideos(all).size(), 3u);
}

TEST_F(DataFolder, MissingEffectsFileGivesNoEntries)
{
    EXPECT_TRUE(readEffectVideos(data + QStringLiteral("Effects.ini"), data).empty());
}

struct AlphaCase {
    const char* text;   // null: no Alpha.ini at all
    DataFileReference::Problem problem;
    int mode, blendMode;
    bool stretch;
};

TEST_F(DataFolder, AlphaSettingsReadWithDefaults)
{
    using P = DataFileReference::Problem;
    // With no file, the problem is Empty and every setting keeps its default. Section and key
    // names match in any case. Non-numeric values fall back to defaults even when the file is
    // refused, and out-of-range M and ID end at 0 and 255.
    const AlphaCase cases[] = {
        {nullptr, P::Empty, 0, 1, false},
        {"[FILE]\nf = Scene/leak.mp4\nM=1\nid=6\nS=2\n", P::None, 1, 6, true},
        {"[file]\nF=../outside.mp4\nM=x\nID=\nS=no\n", P::ClimbsOut, 0, 1, false},
        {"[file]\nF=Scene/leak.mp4\nM=-4\nID=300\n", P::None, 0, 255, false},
    };
    for (const AlphaCase& c : cases) {
        // The first case writes nothing and reads from the path alphaVideoFile gives. No Alpha.ini
        // exists yet because later cases write theirs only afterwards.
        const QString path = c.text ? ini(QStringLiteral("Alpha.ini"), c.text) : alphaVideoFile(data);
        const AlphaVideoSettings s = readAlphaVideo(path, data);
        const char* what = c.text ? c.text : "no file";
        EXPECT_EQ(s.file.problem, c.problem) << what;
        // enabled() holds exactly when the file reference has no problem.
        EXPECT_EQ(s.enabled(), c.problem == P::None) << what;
        if (s.enabled()) {
            EXPECT_EQ(s.file.path, data + QStringLiteral("Scene/leak.mp4")) << what;
        }
        EXPECT_EQ(s.mode, c.mode) << what;
        EXPECT_EQ(s.blendMode, c.blendMode) << what;
        EXPECT_EQ(s.stretch, c.stretch) << what;
    }
}

} // namespace
} // namespace vexa::render
