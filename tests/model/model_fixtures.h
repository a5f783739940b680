#pragma once

#include <QString>

#include "model/media_item.h"
#include "model/project.h"

namespace vexa::test {

// Template records as the intake fills them.
inline model::TMyRec pictureTemplate(const QString& name, int w = 800, int h = 600)
{
    model::TMyRec d;
    d.Text = name;
    d.ImageIndex = model::kPictureIcon;
    d.Id = QLatin1String(model::kPictureIdPrefix);
    d.OriginalImageFileName = d.ImageFileName = QStringLiteral("/pictures/") + name;
    d.ImageSizeW = w;
    d.ImageSizeH = h;
    d.CutImageMode = -1;
    return d;
}

inline model::TMyRec clipTemplate(const QString& name, model::Micros length, bool audio = true)
{
    model::TMyRec d = pictureTemplate(name, 1920, 1080);
    d.isVideo = true;
    d.PictureDelay = length;
    d.TransitionDelay = 0;
    d.VideoFrameRate = 25;
    d.hasAudio = d.keepAudio = audio;
    d.Volume = audio ? 100 : 0;
    d.Volume0 = audio ? 50 : 0;
    d.AspectRatio = 16.0 / 9.0;
    d.CutImageMode = 0;
    return d;
}

inline model::TMyRec musicTemplate(const QString& name, model::Micros length)
{
    model::TMyRec d;
    d.Text = name;
    d.ImageIndex = model::kMusicIcon;
    d.Id = QLatin1String(model::kMusicIdPrefix);
    d.OriginalImageFileName = d.ImageFileName = QStringLiteral("/music/") + name;
    d.MusicDuration = length;
    d.MusicFormat = QStringLiteral("mp3 (MPEG audio layer 3)");
    return d;
}

// A project of `n` pictures (preset 1) and nothing else.
inline void addPictures(model::Project& p, int n)
{
    for (int i = 0; i < n; ++i)
        p.AddNodeToList(pictureTemplate(QStringLiteral("p%1.jpg").arg(i)), 1);
    p.updateStatus();
}

} // namespace vexa::test
