#include <QDir>
#include <gtest/gtest.h>

#include "platform/app_paths.h"
#include "platform/picture_decoder.h"

using namespace vexa;

namespace {

// The program's sticker folder, pointed at the source tree's data, holds
// the shipped set, and the product's own decoder reads every file of it
// with its transparency.
TEST(StickerSet, TheStickerFolderHoldsTheShippedSetWithTransparency)
{
    const platform::AppPaths before = platform::AppPaths::current();
    platform::AppPaths::configure(QStringLiteral(VEXA_SOURCE_DATA_DIR), before.configDir(), before.cacheDir());
    const QString folder = platform::AppPaths::current().stickerDir();
    platform::AppPaths::configure(before.dataDir(), before.configDir(), before.cacheDir());

    EXPECT_EQ(folder, QStringLiteral(VEXA_SOURCE_DATA_DIR "/pictures/adorn/"));
    const QStringList stickers = QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files);
    EXPECT_GE(stickers.size(), 30);
    for (const QString& name : stickers) {
        const platform::DecodedPicture picture = platform::decodePicture(folder + name);
        ASSERT_TRUE(picture.ok()) << name.toStdString() << ": " << picture.error.toStdString();
        EXPECT_FALSE(picture.bitmap.isOpaque()) << name.toStdString();
    }
}

} // namespace
