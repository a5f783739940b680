#pragma once

#include <QString>

#include "model/apply_to_all_timed_texts.h"

// What the user reads around apply-to-all in the picture editor.
namespace vexa::app {

// The note after a run where pictures kept their display time for their
// timed texts, and the title of its box.
QString keptTimeForTimedTextsText();
QString applyToAllTitle();
// Texts or stickers copied to pictures of other sizes.
QString layersOnOtherSizesText();

// The timed-text commands: their captions, the question before a run and
// the message after it.
QString timedTextCommandCaption(model::TimedTextPart part);
QString timedTextApplyQuestion(model::TimedTextPart part);
QString timedTextAppliedText();

} // namespace vexa::app
