/*
 * Runs probePicture and then decodePicture on the same files and checks that they report the same
 * status and the same upright size; a second test checks the wording of the file error messages.
 * Each case builds its file in one shared temporary directory through its make function, then
 * states the expected status, size and detected format. The format is expected to be empty
 * whenever the status is not Ok.
 */
#include "platform/picture_probe.h"

#include "picture_fixtures.h"
#include "platform/picture_decoder.h"
#include "support/temp_dir.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace vexa::platform {
namespace {

using test::TempDir;

const std::array<QColor, 4> kColours = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(9, 9, 9)};

// A 40 by 20 picture, wider than tall, so a rotation by the orientation tag shows up as swapped
// width and height.
QImage wide()
{
    return test::quarters(QSize(40, 20), QImage::Format_RGB32, kColours);
}

// The probe that admits files and the decoder that later reads them must
// agree on every file: same status, same upright size.
TEST(PictureProbe, AgreesWithTheDecoder)
{
    struct Case {
        const char* name;
        std::function<QString(const TempDir&)> make;
        PictureStatus status;
        QSize size;
        QString format;
    };
    // Index 0 is fully transparent; the gif case uses it as the transparent index.
    const QList<QRgb> palette = {qRgba(0, 0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    // Orientation 6 is a quarter turn, so the 40 by 20 JPEG is expected upright as 20 by 40; the
    // png and webp cases named .jpg expect the format to come from the content, not the extension.
    const std::vector<Case> cases = {
        {"jpeg", [](const TempDir& d) { return d.write("a.jpg", test::encoded(wide(), "jpeg")); }, PictureStatus::Ok,
         QSize(40, 20), "jpeg"},
        {"jpeg turned by its orientation tag",
         [](const TempDir& d) { return d.write("t.jpg", test::withExifOrientation(test::encoded(wide(), "jpeg"), 6)); },
         PictureStatus::Ok, QSize(20, 40), "jpeg"},
        {"png named .jpg", [](const TempDir& d) { return d.write("p.jpg", test::encoded(wide(), "png")); },
         PictureStatus::Ok, QSize(40, 20), "png"},
        {"gif",
         [&](const TempDir& d) {
             // Indices 0 to 3 fill the quarters, with index 0 transparent.
             return d.write("g.gif", test::gifQuarters(QSize(40, 20), palette, {0, 1, 2, 3}, 0));
         },
         PictureStatus::Ok, QSize(40, 20), "gif"},
        {"bmp", [](const TempDir& d) { return d.write("b.bmp", test::bmp32(wide())); }, PictureStatus::Ok,
         QSize(40, 20), "bmp"},
        {"webp named .jpg", [](const TempDir& d) { return d.write("w.jpg", test::encoded(wide(), "webp")); },
         PictureStatus::Undecodable, QSize(), QString()},
        {"text named .gif", [](const TempDir& d) { return d.write("t.gif", "GIF? no"); }, PictureStatus::Undecodable,
         QSize(), QString()},
        {"too large to decode",
         [](const TempDir& d) {
             // Only the header claims 40000 by 40000 while the pixel data stays small, so TooLarge
             // must come from the header's claim.
             return d.write("huge.png", test::withPngSize(test::encoded(wide(), "png"), QSize(40000, 40000)));
         },
         PictureStatus::TooLarge, QSize(), QString()},
        {"missing", [](const TempDir& d) { return d.file("gone.png"); }, PictureStatus::Missing, QSize(), QString()},
        {"directory",
         [](const TempDir& d) {
             // A directory with a picture's name exists on disk but cannot be read as a picture,
             // so it counts as Undecodable rather than Missing.
             QDir(d.path()).mkdir("dir.png");
             return d.file("dir.png");
         },
         PictureStatus::Undecodable, QSize(), QString()},
    };

    // One directory serves every case, so each case uses its own file name.
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.make(dir);
        const PictureProbe probe = probePicture(path);
        EXPECT_EQ(probe.status, c.status);
        EXPECT_EQ(probe.format, c.format);
        // Size is compared only for Ok cases; the others expect an empty QSize.
        if (c.status == PictureStatus::Ok) {
            EXPECT_EQ(probe.size, c.size);
        }
        // When the decoder succeeds, both its full size and its bitmap size must match the probe's
        // upright size, so the orientation tag has to be applied by both.
        const DecodedPicture decoded = decodePicture(path);
        EXPECT_EQ(decoded.status, probe.status);
        if (decoded.ok()) {
            EXPECT_EQ(decoded.fullSize, probe.size);
            EXPECT_EQ(decoded.bitmap.size(), probe.size);
        }
    }
}

TEST(PictureProbe, MessagesNameTheFile)
{
    // The path mixes non-ASCII characters and a space, and every message must contain it
    // unchanged.
    const QString path = QStringLiteral("/photos/相册 1.jpg");
    EXPECT_EQ(missingFileMessage(path),
              QStringLiteral("打开文件错误！无法找到文件: /photos/相册 1.jpg ，可能文件已被移动、删除，或已被改名！"));
    EXPECT_EQ(undecodableFileMessage(path),
              QStringLiteral("读取文件 /photos/相册 1.jpg 出错。可能文件已损坏或不支持此格式！"));
    // pictureProblemMessage must map each DecodeStatus to the matching message function.
    EXPECT_EQ(pictureProblemMessage(DecodeStatus::Missing, path), missingFileMessage(path));
    EXPECT_EQ(pictureProblemMessage(DecodeStatus::Undecodable, path), undecodableFileMessage(path));
    EXPECT_EQ(pictureProblemMessage(DecodeStatus::TooLarge, path), tooLargePictureMessage(path));
    EXPECT_TRUE(tooLargePictureMessage(path).contains(path));
}

} // namespace
} // namespace vexa::platform
