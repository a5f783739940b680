/*
 * Shows platform-neutral messages and questions as QMessageBox dialogs, mapping MessageKind,
 * Buttons and Answer to Qt types and back. askHere shows the box at once on the current thread.
 * ask runs it there when called on the application's thread or with no application. From another
 * thread it sends the box to the application's thread: an Ok-only message is queued and Ok is
 * returned at once, and a question blocks the caller until it is answered.
 */
#include "window/qt_notifier.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

namespace vexa::app {

using platform::Answer;
using platform::Buttons;
using platform::MessageKind;

namespace {

QMessageBox::Icon iconFor(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Question: return QMessageBox::Question;
    case MessageKind::Information: break;
    }
    // Information and any value not named above fall through to the information icon.
    return QMessageBox::Information;
}

QMessageBox::StandardButtons buttonsFor(Buttons b)
{
    switch (b) {
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::Ok: break;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton buttonFor(Answer a)
{
    switch (a) {
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Ok: break;
    }
    return QMessageBox::Ok;
}

Answer answerFor(int button, Answer fallback)
{
    switch (button) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Ok: return Answer::Ok;
    // Any other button code returns the caller's fallback, as when the box is dismissed without a
    // button.
    default: return fallback; // closed with Escape or the title bar
    }
}

} // namespace

Answer QtNotifier::askHere(MessageKind kind, const QString& text, Buttons buttons, Answer fallback)
{
    QMessageBox box(iconFor(kind), platform::applicationTitle(), text, buttonsFor(buttons), parent_);
    // The fallback is also the default button, so Enter gives the same answer as dismissing.
    box.setDefaultButton(buttonFor(fallback));
    return answerFor(box.exec(), fallback);
}

Answer QtNotifier::ask(MessageKind kind, const QString& text, Buttons buttons, Answer fallback)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return askHere(kind, text, buttons, fallback);
    // An Ok-only message has nothing to answer, so the caller continues without waiting and always
    // gets Ok.
    if (buttons == Buttons::Ok) {
        QMetaObject::invokeMethod(app, [this, kind, text, fallback] {
            askHere(kind, text, Buttons::Ok, fallback);
        }, Qt::QueuedConnection);
        return Answer::Ok;
    }
    Answer answer = fallback;
    // With BlockingQueuedConnection the calling thread waits until the box is answered, so answer,
    // captured by reference, is set before it is returned.
    QMetaObject::invokeMethod(app, [&] { answer = askHere(kind, text, buttons, fallback); },
                              Qt::BlockingQueuedConnection);
    return answer;
}

} // namespace vexa::app
