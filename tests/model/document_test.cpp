#include <QDir>
#include <QFile>
#include <QImage>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "model/document.h"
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
