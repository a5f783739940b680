/*
 * Sorts files by extension and builds file-dialog filters. Fixed music and clip lists are matched
 * against a lowercased suffix, picture names are left to the render loader, and each filter joins
 * a localized title, its patterns and an all-files entry.
 */
#include "shell/media_file_kinds.h"

#include <QFileInfo>

#include "render/picture_loader.h"
#include "shell/text_table.h"

namespace vexa::app {

const QStringList& musicExtensions()
{
    // Kept in lowercase; the lookups lowercase the suffix before searching.
    static const QStringList kMusic = {"aac", "ac3", "ape", "dts",  "flac", "m4a", "mka", "mp2", "mp3", "mpa",
                                       "mpc", "ofr", "ogg", "opus", "ra",   "tta", "wav", "wma"};
    return kMusic;
}

bool isMusicFileName(const QString& name)
{
    // QFileInfo::suffix takes the text after the last dot, so "song.live.MP3" matches through
    // "mp3", while a name without a dot gives an empty suffix and matches nothing.
    return musicExtensions().contains(QFileInfo(name).suffix().toLower());
}

const QStringList& clipExtensions()
{
    static const QStringList kClips = {"mp4", "avi", "mkv", "rmvb", "rm",  "mov", "flv", "f4v", "m4v",
                                       "webm", "wmv", "mpeg", "mpg", "asf", "vob", "ts",  "swf", "m2v",
                                       "mts", "m2ts", "mod", "tod", "3gp", "3g2", "dat"};
    return kClips;
}

bool isClipFileName(const QString& name)
{
    return clipExtensions().contains(QFileInfo(name).suffix().toLower());
}

bool isPictureFileName(const QString& name)
{
    return render::IsPictureFileName(name);
}

QString pictureFileFilter()
{
    // These patterns are fixed here, apart from isPictureFileName, and they list the upper-case
    // forms next to the lower-case ones.
    return langText("Dialog", "ImageFormat") + QStringLiteral(" (*.jpg *.jpeg *.jpe *.png *.gif *.bmp *.JPG *.JPEG *.PNG *.GIF *.BMP);;") +
           langText("Main", "AllFiles") + QStringLiteral(" (*)");
}

QString extensionFileFilter(const QString& title, const QStringList& extensions)
{
    QStringList patterns;
    // Each extension gives two patterns, so "mp3" gives "*.mp3 *.MP3".
    for (const QString& e : extensions)
        patterns << QStringLiteral("*.") + e << QStringLiteral("*.") + e.toUpper();
    return title + QStringLiteral(" (") + patterns.join(' ') + QStringLiteral(");;") + langText("Main", "AllFiles") +
           QStringLiteral(" (*)");
}

} // namespace vexa::app
