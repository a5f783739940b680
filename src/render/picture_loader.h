#pragma once

#include <QRectF>
#include <QSize>
#include <QString>

#include "platform/bitmap.h"
#include "platform/picture_decoder.h"

namespace vexa::platform { class Notifier; }

namespace vexa::render {

// A picture file by its extension (jpg, jpeg, jpe, bmp, gif, png, any case).
bool IsPictureFileName(const QString& name);

// What `GetBitmap` is asked for.
struct GetBitmapRequest {
    const platform::Bitmap* videoFrame = nullptr;  // a clip frame instead of a file
    QString fileName;        // the picture file (named in messages for a clip frame)
    int mode = 0;            // 0: working size with the crop; 1: whole picture at the output frame
    bool enableCut = false;  // the item has a crop (CutImageMode >= 0)
    int cutRotateMode = 0;   // 1: the crop was drawn on the turned picture
    QRectF cut;              // CutX, CutY, CutWidth, CutHeight (working-size pixels)
    int rotated = 0;         // the item's Rotate
    bool autoCutImage = false;  // mode 1: cover instead of fit
    QSize outputFrame;       // mode 1: the output frame size
};

// Loads a picture for editing and previews. On success bmp holds the picture
// and true is returned. A missing or undecodable file is reported through the
// notifier (with the file's name), bmp is painted black at its size, and false
// is returned.
bool GetBitmap(platform::Bitmap& bmp, const GetBitmapRequest& request, platform::Notifier& notifier);

// Loads a picture for video frames in a picture area, pre-scaled to just
// above the area (speed mode) or whole (keepFullSize). On failure bmp is left
// as it was and the status says why.
platform::DecodeStatus LoadPictureForFrame(platform::Bitmap& bmp, const QString& fileName, QSize area,
                                           bool keepFullSize);

// Draws an edge picture stretched over the whole bitmap, honouring its
// transparency. A missing or undecodable file is reported (full path) and
// the bitmap is left as it was.
bool DrawEdgePicture(platform::Bitmap& bmp, const QString& fileName, platform::Notifier& notifier);

} // namespace vexa::render
