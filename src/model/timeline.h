#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "model/media_item.h"

namespace vexa::model {

class MediaList;
class ParamGrid;

// Totals of the two lists, as the last status refresh found them.
struct Timeline {
    int PicCount = 0;          // pictures and clips
    int AddVideoCount = 0;     // clips
    int MusicCount = 0;
    Micros VideoDuration = 0;  // sum of display + transition times
    Micros AudioDuration = 0;  // sum of music durations
    int ImageWidth = 0, ImageHeight = 0;        // reference picture size
    int OrgImageWidth = 0, OrgImageHeight = 0;
    long double FirstClipFrameRate = 0;  // for a project that is one clip
    int MixedClipAudioCount = 0;  // clips whose own sound is mixed in
    int PausedClipCount = 0;      // items that pause the music
    QStringList AudioFileStr;     // music paths in list order

    int pictureCount() const { return PicCount - AddVideoCount; }
};

// The 60-second limit of a product video and the length menu's check mark.
struct LengthLimit {
    static constexpr Micros ZPVTimeLimited = 60 * kSecond;
    // The length menu's items, in menu order (seconds).
    static constexpr std::array<int, 12> kMenuSeconds{60, 50, 40, 30, 20, 10, 9, 8, 7, 6, 5, 4};

    bool ZPVLengthLimited = true;  // on at every start
    bool AutoModifyTime = true;    // re-fit when pictures are added or removed
    int checkedSeconds = 0;        // the marked length item; 0: none
};

// The picture scan (`GetPictruePara`): walks the picture list, fills the picture
// columns of the parameter table, the totals and the reference size. Returns
// the number of items.
int scanPictureList(const MediaList& pictures, ParamGrid& grid, Timeline& t);

// The music scan `GetMusicPara`: music totals, paths and the music columns.
int GetMusicPara(const MediaList& music, ParamGrid& grid, Timeline& t);

// The labels under the lists.
struct StatusTexts {
    QString imageTime;       // "输入图像时长：%s "
    bool imageTimeWarning;   // bold red from 60.8 s + 1 µs on
    QString audioTime;       // "输入声音时长：%s "
};
StatusTexts statusTexts(const Timeline& t);

// Where the image-time label turns red: 0.8 s after the limit the run enforces.
inline constexpr Micros kImageTimeWarningFrom = 60800001;

} // namespace vexa::model
