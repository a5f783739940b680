/*
 * Test helpers that build template records and small projects. Pictures sit under /pictures/ at
 * 800x600 unless a size is given. Clips start as 1920x1080 pictures and then get their video
 * fields set. Music goes under /music/ with a fixed format string.
 */
#pragma once

#include <QString>

#include "model/item_templates.h"
#include "model/media_item.h"
#include "model/project.h"

namespace vexa::test {

// Template records as the intake fills them.
inline model::TMyRec pictureItem(const QString& name, int w = 800, int h = 600)
{
    return model::pictureTemplate(QStringLiteral("/pictures/") + name, w, h);
}

inline model::TMyRec clipItem(const QString& name, model::Micros length, bool audio = true)
{
    // Starting from a picture fills the size fields. PictureDelay then carries the stream length,
    // and TransitionDelay is 0, as the project tests expect for clips.
    model::TMyRec d = pictureItem(name, 1920, 1080);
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

inline model::TMyRec musicItem(const QString& name, model::Micros length)
{
    return model::musicTemplate(QStringLiteral("/music/") + name, length,
                                QStringLiteral("mp3 (MPEG audio layer 3)"));
}

// A project of `n` pictures (preset 1) and nothing else.
inline void addPictures(model::Project& p, int n)
{
    for (int i = 0; i < n; ++i)
        p.AddNodeToList(pictureItem(QStringLiteral("p%1.jpg").arg(i)), 1);
    // Runs once after the loop, so the status totals cover all n pictures.
    p.updateStatus();
}

} // namespace vexa::test
