#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace vexa::platform {
class IniFile;
}

namespace vexa::encode {

// The stored form of a changed profile in the settings file: the UTF-8 bytes
// of the text, each XORed with byte (i mod 8) of a key, as upper-case hex.
// It keeps casual edits of the settings file from producing half-valid
// profiles; it is not a secret.
using ProfileKey = std::array<std::uint8_t, 8>;
inline constexpr ProfileKey kDefaultProfileKey{0x5A, 0x3C, 0x96, 0x71, 0xE4, 0x2B, 0xD8, 0x0F};

// The key in force: [options] ProfileKey as 16 hex digits, else the default.
ProfileKey profileKeyFromSettings(const platform::IniFile& settings);

QString encodeStoredProfile(const QString& text, const ProfileKey& key = kDefaultProfileKey);
// Nothing for text that is empty, too long, of odd length, not hex, or not
// UTF-8 once decoded.
std::optional<QString> decodeStoredProfile(const QString& hex, const ProfileKey& key = kDefaultProfileKey);

} // namespace vexa::encode
