#pragma once

#include <QString>

#include "model/media_item.h"

namespace vexa::platform {
class Notifier;
struct MediaInfoText;
} // namespace vexa::platform

namespace vexa::model {

// VideoRotateMode values: the turn the renderer gives a clip's frames.
inline constexpr std::uint8_t kRotateNone = 0;
inline constexpr std::uint8_t kRotateQuarterClockwise = 1;
inline constexpr std::uint8_t kRotateQuarterCounterClockwise = 2;
inline constexpr std::uint8_t kRotateHalf = 3;

// The turn that shows a clip upright, from its MediaInfo rotation (degrees
// the frames turn clockwise for display; a file whose display matrix says
// 90 reads 270 here). Only MediaInfo's value may be given.
std::uint8_t rotateModeFor(double mediaInfoDegrees);

// The frame rate a clip is made at: rates just under 30 and 24 become 30 and 24.
long double normalisedFrameRate(long double rate);

// The message for the clip `file` whose metadata gives no frame rate (15 fps
// is assumed): the warning, then the file on a line of its own, so that one
// clip of a batch can be told from the others.
QString missingFrameRateMessage(const QString& file);

// Fills the clip fields of `d` from MediaInfo's values for `file`: length,
// frame rate, sound, aspect, the need for conversion, the sound's length and
// channels, the rotation. A missing frame rate is reported to `notifier`.
void applyClipInfo(TMyRec& d, const platform::MediaInfoText& info, const QString& file,
                   platform::Notifier& notifier);

// Makes `d` a clip of the file at `path` as the intake does: the probe, the
// buffer name and any converted copy, the clip's own sound kept at full
// volume with the music at half under it. A `readFrameRate` that is not a
// rate (a file whose metadata has none) is asked of the decoder instead.
void fillClipFields(TMyRec& d, const QString& path, long double readFrameRate, platform::Notifier& notifier);

// Probes `path` and applies what it finds. False (the record untouched) when
// the file does not exist or MediaInfo cannot read it. A clip whose metadata
// gives no length (a raw stream) gets the length its stream plays.
bool probeClip(TMyRec& d, const QString& path, platform::Notifier& notifier);

// The clip's name in the video buffer: MD5 of its upper-cased extension, its
// size and its modification time, so an unchanged file keeps its name.
QString videoBufferFileName(const QString& path);

// True for a name of the form videoBufferFileName() gives (32 lower-case hex
// digits); any name read from a document must pass before it enters a path.
bool isBufferName(const QString& name);

// Where the converted copy of a clip with this buffer name lives; empty for
// a name that is not a buffer name.
QString convertedCopyPath(const QString& bufferName);
// Where that copy is written until it is complete; empty likewise.
QString unfinishedCopyPath(const QString& bufferName);

// Gives `d` its buffer name and, when its converted copy already exists,
// marks it converted (25 fps); otherwise clears the converted file name.
void findConvertedCopy(TMyRec& d, const QString& path);

} // namespace vexa::model
