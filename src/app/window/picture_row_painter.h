#pragma once

#include <QPixmap>

#include "shell/picture_row_texts.h"

class QPainter;

namespace vexa::app {

// How one row of the picture list is drawn at the moment.
struct RowLook {
    PictureRowTexts texts;
    QPixmap thumbnail;       // null while it is being made
    bool failed = false;     // the file did not decode
    bool isClip = false;
    QString clipLength;      // "hh:mm:ss" on a clip's film band
    bool selected = false;
    bool hovered = false;
    bool overThumbnail = false;
    bool hoverEdit = false;
    bool hoverRemove = false;
    bool editorsShown = false;  // the in-place editors cover the values
    bool firstRow = false;
    bool beingMade = false;     // the run is making this row's part now
};

// Draws a row with its top-left corner at the painter's origin, in the
// row's fixed size: every row is the same height whatever its content.
void paintPictureRow(QPainter& painter, const RowLook& look);

} // namespace vexa::app
