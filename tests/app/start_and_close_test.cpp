/*
 * Checks two decision helpers. decideStartup picks a startup action from four flags: whether a
 * recovery copy exists, whether list files exist, whether auto-loading is on, and whether an
 * argument was given. mayClose asks questions through the notifier and calls the stopRun and save
 * actions it is given to decide whether the window may close. Each case answers from a queue and
 * counts the questions, saves and stops.
 */
#include <gtest/gtest.h>

#include "shell/close_flow.h"
#include "shell/startup_decision.h"
#include "support/recording_notifier.h"

using namespace vexa::app;
using vexa::platform::Answer;

TEST(StartupDecision, RecoveryWinsOverTheArgumentUnlessRestoringIsOff)
{
    // The rows show the order of precedence. With auto-loading off, recovery files are deleted
    // even when an argument is given. With it on, a recovery copy beats list files, and list files
    // beat the argument.
    const struct {
        bool copy, lists, autoLoad, argument;
        StartupAction expected;
    } cases[] = {
        {false, false, true, false, StartupAction::Nothing},
        {false, false, true, true, StartupAction::OpenArgument},
        {false, false, false, true, StartupAction::OpenArgument},
        {true, false, true, true, StartupAction::OpenRecoveryCopy},
        {true, true, true, false, StartupAction::OpenRecoveryCopy},
        {false, true, true, true, StartupAction::ReadListFiles},
        {true, false, false, true, StartupAction::DeleteRecoveryFiles},
        {false, true, false, false, StartupAction::DeleteRecoveryFiles},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decideStartup(c.copy, c.lists, c.autoLoad, c.argument), c.expected)
            << c.copy << c.lists << c.autoLoad << c.argument;
    // The limit lies exactly at 720: 719 is too small and 720 is not.
    EXPECT_TRUE(screenTooSmall(719));
    EXPECT_FALSE(screenTooSmall(720));
}

TEST(CloseFlow, QuestionsAndAnswersDecideWhetherTheWindowCloses)
{
    const QString doc = QStringLiteral("/tmp/Shoes.padx");
    // Each case sets the CloseState, the queued answers and whether saving succeeds. It then gives
    // the expected result, the number of questions and saves, and whether the run was stopped.
    const struct {
        const char* what;
        CloseState state;
        std::vector<Answer> answers;
        bool saveSucceeds;
        bool closes;
        int questions;
        int saves;
        bool stopped;
    } cases[] = {
        {"busy saving", {true, false, {}, false, true}, {}, true, false, 0, 0, false},
        {"empty project", {false, false, {}, false, true}, {}, true, true, 0, 0, false},
        {"run going, keep it", {false, true, {}, false, true}, {Answer::No}, true, false, 1, 0, false},
        {"run going, stop it", {false, true, {}, false, true}, {Answer::Yes}, true, true, 1, 0, true},
        {"modified document, cancel", {false, false, doc, true, false}, {Answer::Cancel}, true, false, 1, 0, false},
        {"modified document, no", {false, false, doc, true, false}, {Answer::No}, true, true, 1, 0, false},
        {"modified document, save", {false, false, doc, true, false}, {Answer::Yes}, true, true, 1, 1, false},
        {"modified document, save fails", {false, false, doc, true, false}, {Answer::Yes}, false, false, 1, 1, false},
        {"unmodified document", {false, false, doc, false, false}, {}, true, true, 0, 0, false},
        {"new project, cancel", {false, false, {}, false, false}, {Answer::Cancel}, true, false, 1, 0, false},
        {"new project, save", {false, false, {}, false, false}, {Answer::Yes}, true, true, 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vexa::test::RecordingNotifier notifier;
        // Answers are taken in order, one per question the flow asks.
        notifier.answers.assign(c.answers.begin(), c.answers.end());
        int saves = 0;
        bool stopped = false;
        bool savedFull = false;
        CloseActions actions;
        actions.stopRun = [&] { stopped = true; };
        // The second save flag is ignored; only the first, full, is recorded.
        actions.save = [&](bool full, bool) {
            ++saves;
            savedFull = full;
            return c.saveSucceeds;
        };
        EXPECT_EQ(mayClose(c.state, notifier, actions), c.closes);
        EXPECT_EQ(static_cast<int>(notifier.messages.size()), c.questions);
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(stopped, c.stopped);
        // The full-save check applies only when a saved document path exists.
        if (saves && !c.state.documentPath.isEmpty()) {
            EXPECT_TRUE(savedFull);   // a full document is saved as one
        }
    }
}

TEST(CloseFlow, WithoutDocumentSavingNoSaveQuestionIsAsked)
{
    vexa::test::RecordingNotifier notifier;
    // A default state with non-empty lists and empty CloseActions has no save action, so no
    // question is asked and closing is allowed.
    CloseState state;
    state.listsEmpty = false;
    EXPECT_TRUE(mayClose(state, notifier, {}));
    EXPECT_TRUE(notifier.messages.empty());
}
