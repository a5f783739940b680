#pragma once

#include <QString>
#include <vector>

#include "model/apply_to_all.h"
#include "model/layer_codec.h"

// The timed-text commands of apply-to-all: every timed text of every picture
// takes the editor's parameters or one of its effects. The texts themselves
// never change.
namespace vexa::model {

enum class TimedTextPart { AllParameters, EnterEffect, ExitEffect };

// Every entry of `list`, hidden ones included, rewritten from `editor`:
// all parameters replaces every field (the flag and the text stay); the
// effects replace only that effect and keep the rest of the entry.
QString rewriteTimedTexts(const QString& list, TimedTextPart part, const TextLayer& editor);

// The pictures (clips skipped, the edited one included) whose timed texts
// changed, with their positions in `items`.
std::vector<AppliedItem> applyTimedTextToAll(const std::vector<TMyRec>& items, TimedTextPart part,
                                             const TextLayer& editor);

} // namespace vexa::model
