#pragma once

#include <QString>

namespace vexa::app {

// What the progress window's waiting panel and vexa-cli say while a clip's
// constant-rate copy is made.
QString clipCopyGaugeText(double percent);          // "视频预处理中，请稍候... 45.00%"
QString clipCopyWaitLabel(const QString& file);     // the panel's title line
QString clipCopyWaitExplanation(const QString& file);
// A copy that could not be made: the clip plays from its own file.
QString clipCopyFailedText(const QString& why);

} // namespace vexa::app
