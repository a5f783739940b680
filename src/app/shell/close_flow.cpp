/*
 * Decides whether the main window may close by asking in order: stop a running conversion, then
 * save a modified document or offer to save unsaved lists. Any of these questions can keep the
 * window open. mayClose returns true only when every step lets the window go.
 */
#include "shell/close_flow.h"

#include <QFileInfo>

#include "model/document.h"
#include "platform/notifier.h"
#include "platform/text_format.h"
#include "shell/text_table.h"

namespace vexa::app {

using platform::Answer;
using platform::Buttons;
using platform::MessageKind;

bool saveOrGoOn(platform::Notifier& notifier, const QString& question, const std::function<bool()>& save)
{
    // Cancel is the default answer, so dismissing the box keeps the window open.
    switch (notifier.ask(MessageKind::Question, question, Buttons::YesNoCancel, Answer::Cancel)) {
    case Answer::Yes:
        return save();
    case Answer::No:
        return true;
    default:
        return false;
    }
}

QString modifiedDocumentQuestion(const QString& documentPath)
{
    return platform::formatText(QStringLiteral("文件“%s”已修改，是否进行保存？"),
                                {QFileInfo(documentPath).fileName()});
}

bool mayClose(const CloseState& s, platform::Notifier& notifier, const CloseActions& actions)
{
    // A close that is already saving is refused without a question.
    if (s.closingBusy)
        return false;
    if (s.converting) {
        if (notifier.ask(MessageKind::Question, langText("Dialog", "StopCurConver"), Buttons::YesNo, Answer::No) !=
            Answer::Yes)
            return false;
        // stopRun is optional; if it is unset, closing goes on without stopping the run here.
        if (actions.stopRun)
            actions.stopRun();
    }
    if (!actions.save)
        return true;

    if (!s.documentPath.isEmpty() && s.ProjectModified) {
        // The document's kind picks a full or a simple save; the dialog is skipped because the
        // path is already known.
        const bool full = model::documentKindOf(s.documentPath) == model::DocumentKind::Full;
        return saveOrGoOn(notifier, modifiedDocumentQuestion(s.documentPath),
                          [&] { return actions.save(full, false); });
    }
    // A new project with items is offered a simple save through the dialog; an empty one closes
    // without asking.
    if (s.documentPath.isEmpty() && !s.listsEmpty) {
        return saveOrGoOn(notifier,
                          QStringLiteral("文件及其参数设置可以保存为简单文档，方便以后继续使用。要保存吗？"),
                          [&] { return actions.save(false, true); });
    }
    return true;
}

} // namespace vexa::app
