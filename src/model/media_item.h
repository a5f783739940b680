#pragma once

#include <QString>
#include <cstdint>

#include "model/layer_codec.h"

namespace vexa::model {

// Microseconds: the time base of every duration, position and limit.
using Micros = std::int64_t;
inline constexpr Micros kSecond = 1000000;

// Only the first two are used: vtNone marks a picture-list item, vtButton a
// music item. The rest keep the stored numbering.
enum class TMyValueType : std::uint8_t {
    vtNone, vtButton, vtString, vtPickString, vtNumber, vtPickNumber, vtMemo, vtDate
};

// What a picture-list item is, for the steps that treat clips apart.
inline constexpr int kPictureIcon = 4;
inline constexpr int kMusicIcon = 1;
inline constexpr const char* kPictureIdPrefix = "Pictrues"; // stored spelling
inline constexpr const char* kMusicIdPrefix = "Musics";

// Transition numbers the model itself names.
inline constexpr int kCrossFadeTransition = 119;
inline constexpr int kCutTransition = 177;
inline constexpr int kClipFadeInEffect = 151;
inline constexpr int kTransitionCount = 177;

// One media item: a picture, a video clip or a music file. Plain data: a
// fresh record is all zeros and empty strings, as new list nodes start; the
// intake fills a template record with the defaults each kind of item gets.
struct TMyRec {
    TMyValueType ValueType = TMyValueType::vtNone;
    QString Text;                 // file name without folder
    std::int32_t ImageIndex = 0;  // icon: 4 pictures and clips, 1 music
    QString Id;                   // "Pictrues<n>" or "Musics<n>"
    QString OriginalImageFileName;
    QString ImageFileName;        // what the renderer reads (a baked copy once edited)
    Micros PictureDelay = 0;      // display time; a clip's play length
    Micros TransitionDelay = 0;   // length of the transition into this item
    std::int32_t TransitionID = 0;
    std::int32_t TextTransitionMode = 0;
    std::uint8_t motionKind = 0;  // pan/zoom: 0 none, 1 zoom out, 2 zoom in, 3 pan (`PushPullLen`)
    std::uint8_t motionDirection = 0;  // where the motion goes (`LenDirection`)
    bool isVideo = false;
    bool hasAudio = false;
    bool keepAudio = false;
    std::int32_t Volume = 0;      // % of the clip's own sound
    std::int32_t Volume0 = 0;     // % of the music while the clip plays
    long double VideoFrameRate = 0;
    std::uint8_t VideoRotateMode = 0;
    bool VideoShowEdge = false;
    bool VideoShowLogo = false;
    Micros VideoAudioDuration = 0;
    std::int32_t VideoAudioChannels = 0;
    bool VideoRotateNeeded = false;
    std::int32_t VideoAddEffect = 0;
    bool NeedConvert = false;
    bool hasConverted = false;
    bool isVariableFrameRate = false;
    QString hasConvertedFileName;
    QString VideoBufferFileName;  // 32 lower-case hex digits
    long double ReadVideoFrameRate = 0;
    std::int32_t TaskID = 0;
    double Progress = 0;
    double AspectRatio = 0;
    QString LrcFrameWidth;
    bool AudioPaused = false;
    std::int32_t ImageSizeW = 0;
    std::int32_t ImageSizeH = 0;
    Micros MusicDuration = 0;
    QString ImageFormat;
    QString MusicFormat;
    QString LrcFileName;
    QString LrcFileNameText;
    std::int64_t LrcDelayTime = 0;
    QString LrcTextProperty;
    std::uint8_t LineMode = 0;
    std::int32_t spaceToBottom = 0;  // (`SpaceToBotton`)
    std::int32_t SpaceToLeftAndRight = 0;
    std::int32_t SpaceLines = 0;
    QString PinYinFontName;
    std::int32_t PinYinFontStyle = 0;
    std::int32_t PinYinFontSize = 0;
    QString AddTexts;
    QString AddImages;
    bool hasAddImage = false;
    QString AddEdgeImage;
    bool FlipHorizontal = false;
    bool FlipVertical = false;
    std::int32_t Rotate = 0;      // 0, 90, 180, 270
    std::uint8_t pictureEffect = 0;  // colour effect 0..5 (`ImageEfect`)
    QString VideoAddTexts;
    std::int32_t CutImageMode = 0;
    std::uint8_t CutRotateMode = 0;
    double CutX = 0;
    double CutY = 0;
    double CutWidth = 0;
    double CutHeight = 0;
    bool beEdited = false;

    bool isClip() const { return isVideo; }
    // The user's own file: the original, else the file the renderer reads.
    const QString& ownFile() const { return OriginalImageFileName.isEmpty() ? ImageFileName : OriginalImageFileName; }
    bool hasShownTimedTexts() const { return HasShownLayers(VideoAddTexts); }
    bool isMusic() const { return Id.contains(QLatin1String(kMusicIdPrefix)); }
};

// Defaults that documents assume for fields an older file may lack.
struct DocumentDefaults {
    static constexpr int TransitionID = 1;
    static constexpr double AspectRatio = 16.0 / 9.0;
    static constexpr int PinYinFontStyle = 1;
    static constexpr int PinYinFontSize = 14;
    static QString PinYinFontName() { return QStringLiteral("黑体"); }
};

// The display aspect a clip gets when its file gives none.
inline constexpr double kDefaultClipAspect = 1.333;

} // namespace vexa::model
