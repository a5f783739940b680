#pragma once

#include "platform/notifier.h"

namespace vexa::cli {

// The console's messages, naming files as the user typed them (never a
// stand-in link of ours).
class CliNotifier final : public platform::Notifier {
public:
    platform::Answer ask(platform::MessageKind kind, const QString& text, platform::Buttons buttons,
                         platform::Answer fallback) override;

private:
    platform::ConsoleNotifier console_;
};

// Passes messages on, telling errors as warnings: while inputs are added, a
// file that cannot be used is left out and the run goes on.
class ErrorsAsWarnings final : public platform::Notifier {
public:
    explicit ErrorsAsWarnings(platform::Notifier& inner) : inner_(inner) {}
    platform::Answer ask(platform::MessageKind kind, const QString& text, platform::Buttons buttons,
                         platform::Answer fallback) override
    {
        return inner_.ask(kind == platform::MessageKind::Error ? platform::MessageKind::Warning : kind, text,
                          buttons, fallback);
    }

private:
    platform::Notifier& inner_;
};

} // namespace vexa::cli
