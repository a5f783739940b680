#include "model/run_length.h"

#include <algorithm>

#include "model/timeline.h"

namespace vexa::model {

RunLengths runLengths(const Timeline& timeline, const LengthLimit& limit,
                      Micros headerDuration, Micros trailerDuration)
{
    RunLengths r;
    r.FOutputDuration = timeline.VideoDuration;
    r.TimeLength = headerDuration + timeline.VideoDuration + trailerDuration;
    if (!limit.ZPVLengthLimited)
        return r;
    if (timeline.VideoDuration > LengthLimit::ZPVTimeLimited) {
        r.refused = true;
        r.refusal = QStringLiteral("输出视频总长度最长不能超过 60 秒！请重新调整输入图像时长！");
        return r;
    }
    r.TimeLength = std::min(r.TimeLength, LengthLimit::ZPVTimeLimited);
    r.FOutputDuration = std::min(r.FOutputDuration, LengthLimit::ZPVTimeLimited);
    return r;
}

} // namespace vexa::model
