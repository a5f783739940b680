#pragma once

#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>

namespace vexa::model { class Project; }
namespace vexa::render { struct Collage; }

namespace vexa::encode {

// The backdrop of a show-mode-2 run: built from the project's pictures for
// the output frame, or the one built before while the frame is the same
// (show style 0). One builder serves the process, so successive builds go on
// through the list and place pictures in other slots.
std::shared_ptr<const render::Collage> runCollage(const model::Project& project, QSize outputFrame, int showStyle,
                                                  const QString& backgroundPicture, std::uint64_t seed);

// Starts that build without waiting for it, so that a run soon after finds
// the collage ready (the window does this when a show-mode-2 template is
// chosen). Call from the thread that starts runs.
void startRunCollage(const model::Project& project, QSize outputFrame, int showStyle,
                     const QString& backgroundPicture, std::uint64_t seed);

} // namespace vexa::encode
