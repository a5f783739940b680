#pragma once

#include <QSize>
#include <QString>
#include <optional>

namespace vexa::platform { class Notifier; }

namespace vexa::cli {

// The size of a picture given on the command line (stickers, edges,
// backgrounds, watermarks); nothing, after naming the file and what is wrong
// with it, when it cannot be decoded.
std::optional<QSize> usablePicture(const QString& path, platform::Notifier& notifier);

} // namespace vexa::cli
