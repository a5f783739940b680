/*
 * Checks that decodeTextFile works out the encoding of raw file bytes by itself. A UTF-16 or UTF-8
 * byte-order mark decides it. Otherwise plain UTF-8, GB18030 and ASCII content are told apart by
 * their bytes. Empty input gives an empty string, and damaged input must still decode.
 */
#include "platform/text_decoding.h"

#include <gtest/gtest.h>

namespace vexa::platform {
namespace {

// Builds a QByteArray from unsigned literals, so bytes above 0x7F need no cast in each case.
QByteArray bytes(std::initializer_list<unsigned char> list)
{
    QByteArray result;
    for (unsigned char b : list)
        result.append(static_cast<char>(b));
    return result;
}

struct DecodeCase {
    const char* name;
    QByteArray input;
    QString expected;
};

TEST(TextDecoding, RecognisesEachEncoding)
{
    const QString heiti = QStringLiteral("黑体");
    // The byte-order mark never appears in the expected text.
    const DecodeCase cases[] = {
        {"utf16le bom", bytes({0xFF, 0xFE, 0xD1, 0x9E, 0x53, 0x4F, '=', 0}), heiti + u'='},
        {"utf16be bom", bytes({0xFE, 0xFF, 0x9E, 0xD1, 0x4F, 0x53}), heiti},
        {"utf8 bom", bytes({0xEF, 0xBB, 0xBF}) + heiti.toUtf8(), heiti},
        {"utf8 plain", heiti.toUtf8() + "=a,b", heiti + QStringLiteral("=a,b")},
        {"gb18030", QByteArray("k=") + bytes({0xBA, 0xDA, 0xCC, 0xE5}), QStringLiteral("k=") + heiti},
        {"ascii", QByteArray("[A]\r\nx=1"), QStringLiteral("[A]\r\nx=1")},
        {"empty", QByteArray(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeTextFile(c.input), c.expected) << c.name;
}

TEST(TextDecoding, DamagedBytesDecodeWithoutFailing)
{
    // A GB18030 lead byte cut off at the end, and an odd trailing UTF-16 byte.
    const QString cut = decodeTextFile(bytes({0xBA, 0xDA, 0xCC}));
    EXPECT_TRUE(cut.startsWith(QStringLiteral("黑")));
    // The cut-off lead byte still yields a character instead of being dropped or stopping the
    // decode.
    EXPECT_EQ(cut.size(), 2);
    // The lone trailing byte after 'a' is dropped rather than failing the whole decode.
    EXPECT_EQ(decodeTextFile(bytes({0xFF, 0xFE, 'a', 0, 'b'})), QStringLiteral("a"));
}

} // namespace
} // namespace vexa::platform
