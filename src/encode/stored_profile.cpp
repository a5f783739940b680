/*
 * Turns a profile text into its stored hex form and back, and picks the key from the settings.
 * Encode and decode use the same byte-wise XOR, so applying it twice with one key restores the
 * bytes.
 */
#include "encode/stored_profile.h"

#include "platform/ini_file.h"

#include <QByteArray>
#include <QStringDecoder>

namespace vexa::encode {

namespace {

// A profile text is a few hundred bytes; anything far longer is not one.
constexpr qsizetype kMaxStoredHex = 8192;

bool isHexText(const QString& text)
{
    for (const QChar c : text)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f')))
            return false;
    return true;
}

QByteArray xorWithKey(QByteArray bytes, const ProfileKey& key)
{
    // Byte i meets key byte i mod 8, so a text longer than the key repeats it.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(static_cast<std::uint8_t>(bytes[i]) ^ key[static_cast<size_t>(i % 8)]);
    return bytes;
}

} // namespace

ProfileKey profileKeyFromSettings(const platform::IniFile& settings)
{
    const QString hex = settings.readString(QStringLiteral("options"), QStringLiteral("ProfileKey"));
    // Sixteen hex digits are exactly the eight bytes the key holds; anything else falls back to
    // the default.
    if (hex.size() != 16 || !isHexText(hex))
        return kDefaultProfileKey;
    const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    ProfileKey key{};
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<std::uint8_t>(bytes[static_cast<qsizetype>(i)]);
    return key;
}

QString encodeStoredProfile(const QString& text, const ProfileKey& key)
{
    return QString::fromLatin1(xorWithKey(text.toUtf8(), key).toHex().toUpper());
}

std::optional<QString> decodeStoredProfile(const QString& hex, const ProfileKey& key)
{
    // An odd length cannot be whole bytes, and the cap bounds the work; for example, a two-byte
    // text is stored as four digits.
    if (hex.isEmpty() || hex.size() > kMaxStoredHex || hex.size() % 2 != 0 || !isHexText(hex))
        return std::nullopt;
    const QByteArray bytes = xorWithKey(QByteArray::fromHex(hex.toLatin1()), key);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

} // namespace vexa::encode
