#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/random.h"
#include "transitions/effect.h"
#include "transitions/transition_step.h"

// One checksum per entry and progress point over two small generated
// pictures with a fixed seed: any pixel that any effect changes shows here.
// After a deliberate change to an effect, remake the table with
//   VEXA_UPDATE_CHECKSUMS=1 build/tests/test_transitions --gtest_filter='CatalogueChecksums.*'
namespace vexa::transitions {
namespace {

using platform::Bitmap;

constexpr int kPoints[] = {25, 50, 75};
constexpr std::uint32_t kSeed = 0x5EED1234u;
constexpr std::uint32_t kFill = 0xFF204060u;

std::uint32_t crc32(const uchar* data, qsizetype size)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i)
        c = table[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Red and green say where a pixel is, blue which picture it belongs to; the
// new picture has a translucent band so blends with alpha are covered too.
Bitmap patternPicture(bool isNew)
{
    Bitmap b(64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            std::uint32_t pixel = 0xFF000000u | std::uint32_t(x * 4) << 16 | std::uint32_t(y * 5) << 8 |
                                  (isNew ? 0xE0u : 0x10u);
            if (isNew && y >= 20 && y < 28)
                pixel = 0x80000000u | std::uint32_t(x * 2) << 16 | 0x00003070u;  // premultiplied
            b.setPixel(x, y, pixel);
        }
    return b;
}

QString tablePath()
{
    return QStringLiteral(VEXA_SOURCE_TESTS_DIR "/transitions/catalogue_checksums.txt");
}

// "n crc@25 crc@50 crc@75" for every entry, in catalogue order.
QStringList computeTable()
{
    const Bitmap old = patternPicture(false);
    const Bitmap next = patternPicture(true);
    QStringList lines;
    for (int n = 1; n <= kEffectCount; ++n) {
        QString line = QString::number(n);
        for (const int p : kPoints) {
            Bitmap target;
            TransitionStep(target, next, old, p, n, kFill, kSeed);
            const QImage& image = target.image();
            line += QStringLiteral(" %1").arg(crc32(image.constBits(), image.sizeInBytes()), 8, 16, QLatin1Char('0'));
        }
        lines << line;
    }
    return lines;
}

TEST(CatalogueChecksums, EveryEntryDrawsExactlyAsRecorded)
{
    const QStringList actual = computeTable();
    if (std::getenv("VEXA_UPDATE_CHECKSUMS")) {
        QFile out(tablePath());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(actual.join(QLatin1Char('\n')).toLatin1() + '\n');
        GTEST_SKIP() << "table written to " << tablePath().toStdString();
    }
    QFile in(tablePath());
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << tablePath().toStdString();
    const QStringList expected = QString::fromLatin1(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(expected.size(), actual.size());
    for (qsizetype i = 0; i < actual.size(); ++i)
        EXPECT_EQ(actual[i].toStdString(), expected[i].toStdString()) << "entry " << i + 1 << " at 25/50/75 %";
}

// The same seed draws the same pixels again, whatever ran in between.
TEST(CatalogueChecksums, TheSameSeedDrawsTheSamePixels)
{
    const QStringList first = computeTable();
    platform::seedRandom(99);
    (void)platform::randomBelow(1000);
    EXPECT_EQ(computeTable(), first);
}

} // namespace
} // namespace vexa::transitions
