#pragma once

#include <QSet>

#include "platform/notifier.h"

namespace vexa::app {

// Passes each different message on once: the preview is drawn on every
// change, and a sticker file that went missing is told about only once.
class OnceNotifier final : public platform::Notifier {
public:
    explicit OnceNotifier(platform::Notifier& to) : to_(to) {}

    platform::Answer ask(platform::MessageKind kind, const QString& text, platform::Buttons buttons,
                         platform::Answer fallback) override
    {
        if (told_.contains(text))
            return fallback;
        told_.insert(text);
        return to_.ask(kind, text, buttons, fallback);
    }

private:
    platform::Notifier& to_;
    QSet<QString> told_;
};

} // namespace vexa::app
