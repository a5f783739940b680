#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace vexa::render {

// Where a run gets the constant-rate copy of a clip that is being converted
// while the run goes on.
class ClipCopies {
public:
    virtual ~ClipCopies() = default;
    // Blocks until the copy of the clip with this TaskID is complete and
    // gives its path. Nothing when the clip has no conversion, it failed, or
    // the run stops: the clip then plays from its own file.
    virtual std::optional<QString> awaitCopy(std::int32_t taskId) = 0;
};

} // namespace vexa::render
