#pragma once

#include <QImage>
#include <QRect>
#include <QString>

namespace vexa::tools {

// One tutorial page: the window's picture dimmed except for the control the
// page is about, that control framed, and an arrow to it from a numbered
// bubble holding a short title.
struct Callout {
    QRect target;   // the control, in the picture's pixels
    int number = 1;
    QString title;
};

QImage paintCallout(const QImage& window, const Callout& callout);

} // namespace vexa::tools
