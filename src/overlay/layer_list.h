#pragma once

#include <QString>
#include <QStringList>

#include "model/media_item.h"

namespace vexa::overlay {

// Items store layer strings, so the marker belongs to the item's record.
using model::kLayerEntryMarker;

// The entries of a stored layer string, each with its marker in front again,
// in text order: every piece that follows a marker, up to the next "|%|" or
// the end.
QStringList splitLayerEntries(const QString& layers);

} // namespace vexa::overlay
