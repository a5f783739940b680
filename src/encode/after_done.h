#pragma once

#include <QString>
#include <QStringList>

#include "encode/conversion_run.h"

namespace vexa::encode {

// What the user chose to happen after a run (AfterDone setting 0..5).
enum class AfterDone { Nothing = 0, OpenFolder = 1, Exit = 2, Shutdown = 3, Hibernate = 4, Standby = 5 };

// What the window does once a run has ended.
struct AfterDoneSteps {
    bool showFinishedBox = false;   // "finished": only for a run that made its video
    bool openFolder = false;
    bool exitProgram = false;
    // A system command as program and arguments (never a command string);
    // empty when none. Power-off is the ordinary one, never forced.
    QString program;
    QStringList arguments;
};

// The steps for an outcome and a choice. A failed run is never treated as
// finished: no box, no action that assumes the video exists, no power
// action (the user should see what went wrong). A stop still honours the
// choice, without the box.
AfterDoneSteps afterDoneSteps(RunOutcome outcome, AfterDone choice);

} // namespace vexa::encode
