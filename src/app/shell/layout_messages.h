#pragma once

#include <QString>
#include <vector>

#include "model/layout_questions.h"

namespace vexa::platform { class Notifier; }

// What is said when the output size in force differs from the one the
// lyrics, the watermark or the timed texts were laid out for.
namespace vexa::app {

QString layoutQuestionText(const model::LayoutQuestion& question);

// Asks each question as a Yes/No box, in order; false at the first No (the
// run is not started).
bool askLayoutQuestions(platform::Notifier& notifier, const std::vector<model::LayoutQuestion>& questions);

// Nobody to ask (the command line): each question is told as a warning and
// the run goes on.
void warnLayoutQuestions(platform::Notifier& notifier, const std::vector<model::LayoutQuestion>& questions);

} // namespace vexa::app
