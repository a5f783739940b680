/*
 * Reads the effect-video and alpha-video settings from the two description files of the data
 * folder. Each effect entry takes its start offset and blend mode from digit pairs in its key, and
 * its file from the value, resolved against the data folder. usableEffectVideos then keeps, in
 * order, the entries whose file is usable.
 */
#include "render/overlay_video_settings.h"

#include <algorithm>

#include "platform/app_paths.h"
#include "platform/ini_file.h"

namespace vexa::render {

namespace {

const QString kSection = QStringLiteral("file");

// Two characters from `at` (0-based) as a whole number 0..99, else `def`.
int pairOf(QStringView key, qsizetype at, int def)
{
    // The guard also covers a pair that would run past the end of the key.
    if (key.size() < at + 2)
        return def;
    const QStringView pair = key.sliced(at, 2);
    int value = 0;
    for (const QChar c : pair) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return def;
        // For example, the pair "07" gives 7.
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace

EffectKey parseEffectKey(QStringView key)
{
    EffectKey parsed;
    // With fewer than six characters, both values keep their defaults, even when the first pair is
    // present, as in a four-character key.
    if (key.size() < 6)
        return parsed;
    parsed.startOffset = pairOf(key, 2, parsed.startOffset);
    parsed.blendMode = pairOf(key, 4, parsed.blendMode);
    return parsed;
}

std::vector<EffectVideoEntry> readEffectVideos(const QString& iniPath, const QString& dataDir)
{
    const platform::IniFile ini(iniPath);
    std::vector<EffectVideoEntry> entries;
    for (const auto& [key, value] : ini.keyLines(kSection)) {
        EffectVideoEntry entry;
        entry.key = key.toString();
        const EffectKey timing = parseEffectKey(key);
        entry.startOffset = timing.startOffset;
        entry.blendMode = timing.blendMode;
        entry.file = resolveDataFile(value.toString(), dataDir);
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<EffectVideoEntry> usableEffectVideos(const std::vector<EffectVideoEntry>& all)
{
    std::vector<EffectVideoEntry> usable;
    for (const EffectVideoEntry& e : all)
        if (e.file.usable())
            usable.push_back(e);
    return usable;
}

AlphaVideoSettings readAlphaVideo(const QString& iniPath, const QString& dataDir)
{
    const platform::IniFile ini(iniPath);
    AlphaVideoSettings s;
    s.file = resolveDataFile(ini.readString(kSection, QStringLiteral("F")), dataDir);
    // Stored as bytes; anything beyond is no mode of ours.
    auto byteOf = [&](const QString& key, int def) {
        // For example, a stored 300 becomes 255 and -4 becomes 0.
        return static_cast<int>(std::clamp(ini.readInteger(kSection, key, def), 0LL, 255LL));
    };
    s.mode = byteOf(QStringLiteral("M"), 0);
    s.blendMode = byteOf(QStringLiteral("ID"), 1);
    // Any nonzero value turns stretch on.
    s.stretch = ini.readInteger(kSection, QStringLiteral("S"), 0) != 0;
    return s;
}

QString effectVideosFile(const QString& dataDir)
{
    return platform::joinPath(dataDir, QStringLiteral("Effects.ini"));
}

QString alphaVideoFile(const QString& dataDir)
{
    return platform::joinPath(dataDir, QStringLiteral("Alpha.ini"));
}

} // namespace vexa::render
