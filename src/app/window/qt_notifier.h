#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/notifier.h"

namespace vexa::app {

// Message boxes for the window. Called on the user-interface thread it asks
// at once; called from a worker, a plain notice is posted without blocking
// the worker, and a question waits for the answer on the interface thread.
class QtNotifier final : public platform::Notifier {
public:
    explicit QtNotifier(QWidget* parent = nullptr) : parent_(parent) {}
    platform::Answer ask(platform::MessageKind kind, const QString& text,
                         platform::Buttons buttons, platform::Answer fallback) override;

private:
    platform::Answer askHere(platform::MessageKind kind, const QString& text,
                             platform::Buttons buttons, platform::Answer fallback);
    QPointer<QWidget> parent_;
};

} // namespace vexa::app
