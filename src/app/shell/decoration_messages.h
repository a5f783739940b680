#pragma once

#include <QString>

namespace vexa::app {

// What the decoration settings say when a button that edits on a picture is
// pressed; `buttonCaption` names the button ("&" marks removed).
// With an empty picture list there is nothing to lay the decoration on yet.
QString addPicturesFirstText(const QString& buttonCaption);
// The picture editor that lays out these decorations is not there yet.
QString editorNotReadyText(const QString& buttonCaption);

} // namespace vexa::app
