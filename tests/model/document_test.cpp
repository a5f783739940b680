#include <QDir>
#include <QFile>
#include <QImage>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "model/document.h"
#include "model/list_commands.h"
#include "model/picture_intake.h"
#include "model/project.h"
#include "platform/app_paths.h"
#include "platform/archive_7z.h"
#include "support/recording_notifier.h"
#include "support/temp_dir.h"

using namespace vexa;

namespace {

class DocumentTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (platform::archiverProgram().isEmpty())
            GTEST_SKIP() << "7-Zip is not installed";
        platform::AppPaths::configure({}, dir.file("config"), dir.file("cache"));
    }
    void TearDown() override { platform::AppPaths::configure({}, {}, {}); }

    QString picture(const QString& name, QColor colour)
    {
        QImage img(QSize(64, 48), QImage::Format_RGB32);
        img.fill(colour);
        const QString path = dir.file(name);
        EXPECT_TRUE(img.save(path));
        return path;
    }

    // The extraction folders in the cache, hidden ones too.
    static QStringList extractions()
    {
        return QDir(platform::AppPaths::current().privateTempDir())
            .entryList({QStringLiteral("*VXTmp1*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    test::TempDir dir;
    test::RecordingNotifier notifier;
    const QString password = QString::fromLatin1(model::kDefaultDocumentPassword);
};

} // namespace

TEST_F(DocumentTest, BothKindsSaveAndOpenAgain)
{
    for (const model::DocumentKind kind : {model::DocumentKind::Simple, model::DocumentKind::Full}) {
        const bool full = kind == model::DocumentKind::Full;
        SCOPED_TRACE(full ? "full" : "simple");
        model::Project p;
        model::addPictureFiles(p, {picture("a.png", Qt::red), picture("b.png", Qt::blue)}, notifier);
        p.pictures.at(1)->TransitionID = 42;
        p.ProjectModified = true;
        model::DocumentOptions options;
        options.presetTag = 5;
        const QString doc = dir.file(full ? "shop.padx" : "shop.pad");
        ASSERT_TRUE(model::saveDocument(doc, p, options, kind, password, notifier));
        EXPECT_FALSE(p.ProjectModified);
        if (full) {
            // The copies travel in the document: the originals may go.
            QFile::remove(dir.file("a.png"));
            QFile::remove(dir.file("b.png"));
        }

        model::Project opened;
        const model::OpenedDocument result = model::openDocument(doc, opened, password, notifier);
        ASSERT_TRUE(result.ok);
        ASSERT_EQ(opened.pictures.size(), 2);
        EXPECT_EQ(opened.pictures.at(1)->TransitionID, 42);
        EXPECT_TRUE(QFileInfo::exists(opened.pictures.at(0)->ImageFileName));
        ASSERT_TRUE(result.options);
        EXPECT_EQ(result.options->presetTag, 5);
        EXPECT_FALSE(opened.ProjectModified);
    }
}

TEST_F(DocumentTest, ADocumentThatCannotBeReadLeavesTheProjectAsItWas)
{
    model::Project p;
    model::addPictureFiles(p, {picture("a.png", Qt::red)}, notifier);
    const QString notADocument = dir.write("fake.pad", "not an archive");
    EXPECT_FALSE(model::openDocument(notADocument, p, password, notifier).ok);
    EXPECT_EQ(p.pictures.size(), 1);

    const QString doc = dir.file("real.pad");
    ASSERT_TRUE(model::saveDocument(doc, p, {}, model::DocumentKind::Simple, password, notifier));
    EXPECT_FALSE(model::openDocument(doc, p, QStringLiteral("wrong"), notifier).ok);
    EXPECT_EQ(p.pictures.size(), 1);
}

TEST_F(DocumentTest, ExtractionsLiveOnlyWhileTheProjectUsesTheirFiles)
{
    model::Project p;
    model::addPictureFiles(p, {picture("a.png", Qt::red)}, notifier);
    const QString simple = dir.file("shop.pad");
    const QString full = dir.file("shop.padx");
    ASSERT_TRUE(model::saveDocument(simple, p, {}, model::DocumentKind::Simple, password, notifier));
    ASSERT_TRUE(model::saveDocument(full, p, {}, model::DocumentKind::Full, password, notifier));

    // A simple document's items point elsewhere: nothing of it stays.
    model::Project opened;
    ASSERT_TRUE(model::openDocument(simple, opened, password, notifier).ok);
    ASSERT_EQ(opened.pictures.size(), 1);
    EXPECT_TRUE(extractions().isEmpty());

    // A full document's copies stay while its items show them, and go when
    // another document takes their place, the lists are cleared or the
    // project ends.
    ASSERT_TRUE(model::openDocument(full, opened, password, notifier).ok);
    const QStringList first = extractions();
    ASSERT_EQ(first.size(), 1);
    EXPECT_TRUE(opened.pictures.at(0)->ImageFileName.contains(first.front()));
    EXPECT_TRUE(QFileInfo(opened.pictures.at(0)->ImageFileName).isFile());
    ASSERT_TRUE(model::openDocument(full, opened, password, notifier).ok);
    ASSERT_EQ(extractions().size(), 1);
    EXPECT_NE(extractions(), first);
    notifier.answers = {platform::Answer::Yes};
    ASSERT_TRUE(model::clearAll(opened, notifier));
    EXPECT_TRUE(extractions().isEmpty());
    {
        model::Project other;
        ASSERT_TRUE(model::openDocument(full, other, password, notifier).ok);
        EXPECT_EQ(extractions().size(), 1);
    }
    EXPECT_TRUE(extractions().isEmpty());
}

TEST_F(DocumentTest, ARecoveryCopyKeepsTheFilesOfAKilledRunAndOtherLeftoversGo)
{
    // A run killed while a full document was open leaves its extraction
    // folder and a recovery copy pointing into it; an older kill left another.
    const QString scratch = platform::AppPaths::current().privateTempDir();
    const QString killed = scratch + "VXTmp1-killed/";
    ASSERT_TRUE(QDir().mkpath(killed));
    ASSERT_TRUE(QFile::copy(picture("a.png", Qt::red), killed + "a.png"));
    dir.write("cache/private/VXTmp1-older/image.lif", "[Ver]\nv=203\n");
    model::Project running;
    model::addPictureFiles(running, {killed + "a.png"}, notifier);
    const QString recovery = dir.file("Last.pad");
    ASSERT_TRUE(model::saveDocument(recovery, running, {}, model::DocumentKind::Simple, password, notifier));

    model::Project restored;
    ASSERT_TRUE(model::openDocument(recovery, restored, password, notifier).ok);
    ASSERT_EQ(restored.pictures.size(), 1);
    EXPECT_EQ(restored.pictures.at(0)->ImageFileName, killed + "a.png");
    EXPECT_EQ(extractions(), QStringList{"VXTmp1-killed"});
    EXPECT_EQ(model::removeAbandonedExtractions(), 0) << "the project holds it now";

    restored.documentFolders.clear();
    EXPECT_TRUE(extractions().isEmpty());
}
