#pragma once

#include <QString>

class QWidget;

namespace vexa::app {

// What the person chose in the box that ends a run which made its video.
enum class FinishedChoice { Ok, Play, OpenFolder };

// "主图视频制作完成！" with the video's path, and besides OK the buttons
// "播放" and "打开文件夹". The box is wide enough for its whole title.
FinishedChoice askFinishedBox(QWidget* parent, const QString& videoFile);

} // namespace vexa::app
