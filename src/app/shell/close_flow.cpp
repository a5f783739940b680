#include "shell/close_flow.h"

#include <QFileInfo>

#include "platform/notifier.h"
#include "platform/text_format.h"
#include "shell/text_table.h"

namespace vexa::app {

using platform::Answer;
using platform::Buttons;
using platform::MessageKind;

bool mayClose(const CloseState& s, platform::Notifier& notifier, const CloseActions& actions)
{
    if (s.closingBusy)
        return false;
    if (s.converting) {
        if (notifier.ask(MessageKind::Question, langText("Dialog", "StopCurConver"), Buttons::YesNo, Answer::No) !=
            Answer::Yes)
            return false;
        if (actions.stopRun)
            actions.stopRun();
    }
    if (!actions.save)
        return true;

    if (!s.documentPath.isEmpty() && s.ProjectModified) {
        const QString question = platform::formatText(QStringLiteral("文件 \" %s \" 已修改，是否进行保存？"),
                                                      {QFileInfo(s.documentPath).fileName()});
        switch (notifier.ask(MessageKind::Question, question, Buttons::YesNoCancel, Answer::Cancel)) {
        case Answer::Yes:
            return actions.save(QFileInfo(s.documentPath).suffix().toLower().contains(QLatin1String("padx")), false);
        case Answer::No:
            return true;
        default:
            return false;
        }
    }
    if (s.documentPath.isEmpty() && !s.listsEmpty) {
        switch (notifier.ask(MessageKind::Question,
                             QStringLiteral("文件及其参数设置可以保存为简单文档，方便以后继续使用。要保存吗？"),
                             Buttons::YesNoCancel, Answer::Cancel)) {
        case Answer::Yes:
            return actions.save(false, true);
        case Answer::No:
            return true;
        default:
            return false;
        }
    }
    return true;
}

} // namespace vexa::app
