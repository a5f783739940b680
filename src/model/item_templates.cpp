/*
 * Builds the starting records for picture and music files from a path, and reads "W*H" size texts.
 * The record's display text is the file name; both image names start as the full path. wholeNumber
 * turns text that does not read as a number into 0.
 */
#include "model/item_templates.h"

#include <QFileInfo>

namespace vexa::model {

namespace {

int wholeNumber(QStringView text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // Surrounding spaces are allowed; " 12 " gives 12, while "12px" or "" give 0.
    return ok ? v : 0;
}

} // namespace

std::optional<SizeEntry> parseSizeText(const QString& text)
{
    // Only the first "*" divides the text: "640*480*2" gives width 640 and height 0, because
    // "480*2" is unreadable.
    const auto star = text.indexOf(QLatin1Char('*'));
    if (star < 0)
        return std::nullopt;
    return SizeEntry{wholeNumber(QStringView(text).left(star)),
                     wholeNumber(QStringView(text).mid(star + 1))};
}

TMyRec pictureTemplate(const QString& path, int width, int height)
{
    TMyRec d;
    d.Text = QFileInfo(path).fileName();
    d.ImageIndex = kPictureIcon;
    d.Id = QLatin1String(kPictureIdPrefix);
    // Both the original and the working file name start as the given path.
    d.OriginalImageFileName = d.ImageFileName = path;
    d.ImageSizeW = width;
    d.ImageSizeH = height;
    d.CutImageMode = -1;
    d.TextTransitionMode = 0;
    return d;
}

TMyRec musicTemplate(const QString& path, Micros duration, const QString& format)
{
    TMyRec d;
    d.Text = QFileInfo(path).fileName();
    d.ImageIndex = kMusicIcon;
    d.Id = QLatin1String(kMusicIdPrefix);
    d.OriginalImageFileName = d.ImageFileName = path;
    // The duration is stored as given; the music template fills no size or crop fields.
    d.MusicDuration = duration;
    d.MusicFormat = format;
    return d;
}

} // namespace vexa::model
