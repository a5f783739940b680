#pragma once

#include <QString>
#include <QStringList>

// Font names in layer strings come from other computers (documents made on
// Windows name "黑体", "宋体", "Tahoma", ...). Every drawing asks this one
// map which installed family to use.
namespace vexa::overlay {

// The family that draws Chinese text when nothing better is known. Named in
// full: asking for "Noto Sans CJK" alone gives the Hong Kong forms.
inline constexpr const char* kChineseFamily = "Noto Sans CJK SC";

// The installed family that draws `requested`: the family itself when it is
// installed, its listed stand-in when it is a known name of another system,
// otherwise the default family (Noto Sans CJK SC, which has Chinese glyphs).
QString installedFamily(const QString& requested);

// The family that draws `text` in the font named `requested`: its installed
// family, unless that family lacks a character the Chinese family has (a
// Latin font asked to draw Chinese), then the Chinese family, so no
// character comes out as a missing-glyph box.
QString familyForText(const QString& requested, const QString& text);

// True when `requested` is neither installed nor a known name with a stand-in:
// the text is drawn in the default family and the user should hear of it.
bool isMissingFont(const QString& requested);

// The missing fonts named by the text layers (shown and hidden) of the given
// lists, each once, in the order they first appear.
QStringList missingFontsOf(const QStringList& layerLists);

} // namespace vexa::overlay
