#pragma once

#include <QString>

#include "model/media_item.h"

// What the picture editor says.
namespace vexa::app {

// "%.3d - %s": a transition as the transition list shows it.
QString transitionListText(int number);

// A scene template that allows only one transition, or no still display.
QString sceneTransitionOnlyText(const QString& templateName, const QString& allowedTransition);
QString sceneNoStillDisplayText(const QString& templateName);

// A display time typed shorter than the picture's timed texts need.
QString displayTimeTooShortText(int texts, model::Micros need);

// A clip chosen in the thumbnail strip: the editor cannot work on it.
QString clipHasNoTimedTextsText();
QString clipNotEditableText();

// The first time the timed-text mode opens on a picture without timed texts.
QString timedTextsIntroText();

// The output size changed since the timed texts were laid out.
QString timedTextsResolutionChangedText(const QString& current, const QString& recorded);

// A picture cannot be used as a sticker.
QString unreadableStickerText(const QString& path);

} // namespace vexa::app
