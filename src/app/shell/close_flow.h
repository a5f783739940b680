#pragma once

#include <QString>
#include <functional>

namespace vexa::platform { class Notifier; }

namespace vexa::app {

// What the main window knows when the user asks to close it.
struct CloseState {
    bool closingBusy = false;     // a save started by an earlier close is running
    bool converting = false;
    QString documentPath;         // empty for a new project
    bool ProjectModified = false;
    bool listsEmpty = true;
};

// What the close questions may call on.
struct CloseActions {
    // Stops the run after the user agreed (waits for its end).
    std::function<void()> stopRun;
    // Saves the project: full document or simple one, with or without the
    // save dialog. True when it was saved. Unset while documents cannot be
    // saved: the save questions are then not asked.
    std::function<bool(bool fullDocument, bool withDialog)> save;
};

// A Yes/No/Cancel save question: Yes saves and goes on only when the save
// worked; No goes on without saving; Cancel (or closing the box) stays.
bool saveOrGoOn(platform::Notifier& notifier, const QString& question, const std::function<bool()>& save);
// "文件“%s”已修改，是否进行保存？" for the document at this path (its
// file name in quotes, with no blanks around it).
QString modifiedDocumentQuestion(const QString& documentPath);

// The close questions in their order; true when the window may close.
// A save that fails or is cancelled keeps the window open.
bool mayClose(const CloseState& state, platform::Notifier& notifier, const CloseActions& actions);

} // namespace vexa::app
