#pragma once

#include <QString>
#include <deque>
#include <vector>

#include "platform/notifier.h"

namespace vexa::test {

// Records every message and answers from a queue of scripted answers (or the
// caller's fallback once the queue is empty): stands in for the person.
class RecordingNotifier final : public platform::Notifier {
public:
    struct Message {
        platform::MessageKind kind;
        QString text;
        platform::Buttons buttons;
    };

    platform::Answer ask(platform::MessageKind kind, const QString& text,
                         platform::Buttons buttons, platform::Answer fallback) override
    {
        messages.push_back({kind, text, buttons});
        if (answers.empty())
            return fallback;
        const platform::Answer a = answers.front();
        answers.pop_front();
        return a;
    }

    std::vector<Message> messages;
    std::deque<platform::Answer> answers;
};

} // namespace vexa::test
