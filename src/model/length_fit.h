#pragma once

#include <QString>
#include <optional>

#include "model/media_item.h"

namespace vexa::platform { class Notifier; }

namespace vexa::model {

class Project;

// How a fit to length ended.
enum class FitOutcome {
    Fitted,
    NotLimited,        // automatic re-fit while the limit is off: nothing to do
    NoPictures,        // "当前列表中没有图片文件，无法调整时长！"
    ClipsTooLong,      // the clips leave the pictures no time
    TooManyPictures,   // less than 0.4 s per picture
};

// The times a fit gives the pictures.
struct FitPlan {
    Micros display = 0;     // P
    Micros transition = 0;  // Tr (the first picture enters with 0.2 s)
    Micros leftover = 0;    // L, handed out 0.2 s at a time from the first picture
};

// Chooses display and transition times for n pictures sharing `available`
// microseconds (what the clips leave of the target `targetSeconds`). Every
// picture keeps at least 0.2 s on screen: when the usual split would leave
// less, the 0.4 s transition is tried, then the tight 0.2 s / 0.2 s split.
FitPlan planFit(Micros available, int n, int targetSeconds, bool firstIsClip);

// The length menu's handler: fits all picture durations to a length. With a
// chosen length (a menu item, in seconds) failures are explained to the user;
// without one (automatic re-fit) the marked length, or 60 s, is used and
// nothing is shown.
FitOutcome fitToLength(Project& project, std::optional<int> chosenSeconds,
                       platform::Notifier* notifier);

// The automatic re-fit after pictures were added or removed: runs only while
// the limit is on and automatic adjustment is set.
void autoRefit(Project& project);

// "不限制输出视频时长": flips the limit; switching it on fits to 60 s.
void toggleLengthLimit(Project& project, platform::Notifier* notifier);

// The caption of a length menu item: "调整时长为 %d 秒".
QString lengthItemCaption(int seconds);

} // namespace vexa::model
