#pragma once

namespace vexa::app {

// Names the desktop program to Qt and the desktop (its settings name and its
// desktop entry). It gives Qt no display name on purpose: the platform would
// append one to every window title that does not end with it, and the titles
// already name the program in front ("Vexa 主图视频 - 选项").
void nameApplication();

} // namespace vexa::app
