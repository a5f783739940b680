/*
 * Reports messages as single lines on standard error instead of asking anyone, for command-line
 * runs.
 */
#include "platform/notifier.h"

#include <cstdio>
#include <mutex>

namespace vexa::platform {

QString applicationTitle()
{
    return QStringLiteral("Vexa 主图视频");
}

Answer ConsoleNotifier::ask(MessageKind kind, const QString& text, Buttons, Answer fallback)
{
    static std::mutex lock; // keep lines from several threads whole
    const char* label = "info";
    switch (kind) {
    case MessageKind::Warning: label = "warning"; break;
    case MessageKind::Error: label = "error"; break;
    case MessageKind::Question: label = "question"; break;
    case MessageKind::Information: break;
    }
    std::lock_guard guard(lock);
    std::fprintf(stderr, "vexa-cli: %s: %s\n", label, text.toUtf8().constData());
    // The buttons are ignored and nobody answers, so the caller's fallback is always the result.
    return fallback;
}

} // namespace vexa::platform
