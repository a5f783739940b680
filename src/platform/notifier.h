#pragma once

#include <QString>

namespace vexa::platform {

// The message boxes of the product, as an interface the core can call from any
// thread without knowing whether a window, a terminal or a test answers.
enum class MessageKind { Warning, Error, Information, Question };
enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

class Notifier {
public:
    virtual ~Notifier() = default;
    // Shows the message titled with the application title and returns the
    // user's answer; fallback is the answer when nobody can be asked.
    virtual Answer ask(MessageKind kind, const QString& text, Buttons buttons,
                       Answer fallback) = 0;

    void warn(const QString& text) { ask(MessageKind::Warning, text, Buttons::Ok, Answer::Ok); }
    void error(const QString& text) { ask(MessageKind::Error, text, Buttons::Ok, Answer::Ok); }
    void inform(const QString& text) { ask(MessageKind::Information, text, Buttons::Ok, Answer::Ok); }
    // A Yes/No question; true for Yes.
    bool confirm(const QString& text, Answer fallback = Answer::No)
    {
        return ask(MessageKind::Question, text, Buttons::YesNo, fallback) == Answer::Yes;
    }
};

// Shows nothing and answers with the caller's fallback: for work the user
// did not ask for, such as the recovery copy written before a run.
class SilentNotifier final : public Notifier {
public:
    Answer ask(MessageKind, const QString&, Buttons, Answer fallback) override { return fallback; }
};

// Prints to standard error and answers with the caller's fallback: the face of
// the headless command line.
class ConsoleNotifier final : public Notifier {
public:
    Answer ask(MessageKind kind, const QString& text, Buttons buttons, Answer fallback) override;
};

// The title every message box carries.
QString applicationTitle();

} // namespace vexa::platform
