#pragma once

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include "model/document.h"
#include "platform/app_paths.h"
#include "platform/archive_7z.h"
#include "support/recording_notifier.h"
#include "support/temp_dir.h"

namespace vexa::test {

// Saving and opening documents as a user of their own: settings and cache
// under a scratch folder, small generated pictures, the built-in password.
// Skipped where 7-Zip is not installed.
class DocumentFixture : public testing::Test {
protected:
    void SetUp() override
    {
        if (platform::archiverProgram().isEmpty())
            GTEST_SKIP() << "7-Zip is not installed";
        platform::AppPaths::configure({}, dir.file("config"), dir.file("cache"));
    }
    void TearDown() override { platform::AppPaths::configure({}, {}, {}); }

    // A plain picture of one colour in the scratch folder.
    QString picture(const QString& name, QColor colour = Qt::darkCyan)
    {
        QImage img(QSize(64, 48), QImage::Format_RGB32);
        img.fill(colour);
        const QString path = dir.file(name);
        EXPECT_TRUE(img.save(path));
        return path;
    }

    TempDir dir;
    RecordingNotifier notifier;
    const QString password = QString::fromLatin1(model::kDefaultDocumentPassword);
};

} // namespace vexa::test
