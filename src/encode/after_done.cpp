/*
 * Maps a run's outcome and the user's after-run choice to the window's steps: the finished box,
 * opening the folder, exiting, or a systemctl power verb. Any outcome other than Finished or
 * Stopped returns the default steps, which do nothing.
 */
#include "encode/after_done.h"

namespace vexa::encode {

AfterDoneSteps afterDoneSteps(RunOutcome outcome, AfterDone choice)
{
    AfterDoneSteps steps;
    if (outcome != RunOutcome::Finished && outcome != RunOutcome::Stopped)
        return steps;
    const bool finished = outcome == RunOutcome::Finished;
    // Each power choice becomes the program systemctl with the verb as its only argument.
    const auto power = [&steps](const char* verb) {
        steps.program = QStringLiteral("systemctl");
        steps.arguments = {QString::fromLatin1(verb)};
    };
    switch (choice) {
    case AfterDone::Nothing: break;
    case AfterDone::OpenFolder:
        steps.showFinishedBox = finished;
        steps.openFolder = true;
        break;
    case AfterDone::Exit: steps.exitProgram = true; break;
    case AfterDone::Shutdown: power("poweroff"); break;
    case AfterDone::Hibernate: power("hibernate"); break;
    case AfterDone::Standby: power("suspend"); break;
    }
    return steps;
}

} // namespace vexa::encode
