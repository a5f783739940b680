#pragma once

#include <QString>
#include <QStringList>

namespace vexa::overlay {

// The marker that opens each layer entry in a stored layer string.
inline constexpr const char* kLayerEntryMarker = "|%|1&";

// The entries of a stored layer string, each with its marker in front again,
// in text order: every piece that follows a marker, up to the next "|%|" or
// the end.
QStringList splitLayerEntries(const QString& layers);

} // namespace vexa::overlay
