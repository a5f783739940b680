#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/bitmap.h"

namespace vexa::platform { class VideoDecoder; }

namespace vexa::render {

// The scene's moving background: the template's background videos played
// one after another behind the picture window at half the frame rate, with
// a cross-fade of one second where one video gives way to the next. A single
// video loops; in a list, each video hands over 1.5 s before its end (the
// last one back to the first).
//
// Frames asked for in order cost one decode every second frame; an earlier
// frame replays the sequence from the start, so frame n always shows the
// same pixels. Safe to call from several threads (one at a time).
class BackgroundVideo {
public:
    // `first`: the template's first background video; `list`: the videos
    // cycled through (empty: `first` loops); `window`: the part of each video
    // frame shown on a portrait output (BgX, BgY, BgW, BgH; empty: all of
    // it); `rate`: the frames per second of the run.
    BackgroundVideo(QString first, QStringList list, QRect window, double rate, QSize output);
    ~BackgroundVideo();
    BackgroundVideo(const BackgroundVideo&) = delete;
    BackgroundVideo& operator=(const BackgroundVideo&) = delete;

    // Draws the background of body frame `frame` over the whole canvas.
    // Nothing is drawn before the first video gave a frame.
    void paint(platform::Bitmap& canvas, std::int64_t frame);

private:
    struct Source;

    void restart();
    void advance();
    void advanceAlone();
    void advanceInList();
    bool decodeInto(Source& source, platform::Bitmap& into);
    bool nearItsEnd(const Source& source) const;
    bool openSource(Source& source, const QString& file);

    QString first_;
    QStringList list_;
    QRect window_;
    int rate_;
    QSize output_;

    std::mutex mutex_;
    std::array<std::unique_ptr<Source>, 2> sources_;
    std::int64_t index_ = 0;        // the list entry playing; its parity chooses the source
    int change_ = 0;                // frames into a change; past the rate: none running
    platform::Bitmap shown_;        // BgVFrame
    platform::Bitmap next_;         // BgVFrameNext
    bool haveFrame_ = false;
    std::int64_t advances_ = 0;     // steps taken since the start
};

} // namespace vexa::render
