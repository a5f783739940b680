#pragma once

#include <QString>
#include <QStringView>
#include <vector>

#include "render/data_file_reference.h"

namespace vexa::render {

// One effect video of "Effects.ini" (section "file"): the key carries its
// timing, the value names the file. Start offset: how many frames before the
// end of a display phase it starts (VideoEffectBeginFrame); blend mode: how it
// mixes in (VideoEffectID).
struct EffectVideoEntry {
    QString key;
    DataFileReference file;
    int startOffset = 3;
    int blendMode = 1;
};

// Characters 3-4 of a key (counting from 1) are the start offset, 5-6 the
// blend mode; a key shorter than six characters, or a pair that is not a
// whole number 0..99, keeps the default (3 and 1).
struct EffectKey {
    int startOffset = 3;
    int blendMode = 1;
};
EffectKey parseEffectKey(QStringView key);

// Every key of the section in file order, usable or not (see usable()).
std::vector<EffectVideoEntry> readEffectVideos(const QString& iniPath, const QString& dataDir);
// The usable ones: the run cycles through these.
std::vector<EffectVideoEntry> usableEffectVideos(const std::vector<EffectVideoEntry>& all);

// "Alpha.ini" (section "file"): one video laid over every frame.
struct AlphaVideoSettings {
    DataFileReference file;    // "F"
    int mode = 0;              // "M" (AlphaVideoMode): 0 drawn with its own alpha, else blended
    int blendMode = 1;         // "ID" (AlphaID)
    bool stretch = false;      // "S" (AlphaVideoStretch): blended at the output size

    // AlphaVideoEnabled: only when the file is there.
    bool enabled() const { return file.usable(); }
};
AlphaVideoSettings readAlphaVideo(const QString& iniPath, const QString& dataDir);

// The description files of the data folder.
QString effectVideosFile(const QString& dataDir);   // "Effects.ini"
QString alphaVideoFile(const QString& dataDir);     // "Alpha.ini"

} // namespace vexa::render
