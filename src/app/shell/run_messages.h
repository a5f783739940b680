#pragma once

#include <QString>

#include "encode/run_refusal.h"
#include "platform/notifier.h"

namespace vexa::app {

// What the window and vexa-cli say when a video cannot be started.
struct RunRefusalMessage {
    platform::MessageKind kind = platform::MessageKind::Error;
    QString text;
};
RunRefusalMessage runRefusalMessage(const encode::RunRefusal& refusal);

// Shows that message.
void tellRunRefusal(platform::Notifier& notifier, const encode::RunRefusal& refusal);

} // namespace vexa::app
