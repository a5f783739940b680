#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <vector>

#include "render/picture_window.h"
#include "text_label.h"

namespace vexa::tools {

// An edge picture of a scene template: transparent where the picture window
// shows, a frame around the window's outline and a soft shadow under it.
struct EdgeDesign {
    QSize size;                 // the edge picture (EdgeW x EdgeH)
    QPoint origin;              // where it sits in the frame (EdgeX, EdgeY)
    render::PictureArea window; // in frame pixels, as the template states it
    QColor frameColour{Qt::white};
    int frameWidth = 14;
    QColor rimColour{Qt::transparent}; // a thin line on both sides of the frame
    int rimWidth = 0;
    int shadowRadius = 24;
    double shadowOpacity = 0.45;
    std::vector<TextLabel> labels; // in frame pixels, not turned with the window
};

QImage paintEdge(const EdgeDesign& design);

} // namespace vexa::tools
