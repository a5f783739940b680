/*
 * Cuts a stored layer string into its marker-led entries by scanning for each marker and the
 * separator after it.
 */
#include "overlay/layer_list.h"

namespace vexa::overlay {

QStringList splitLayerEntries(const QString& layers)
{
    const QString marker = QLatin1String(kLayerEntryMarker);
    const QString separator = QStringLiteral("|%|");
    QStringList entries;
    qsizetype at = layers.indexOf(marker);
    while (at >= 0) {
        const qsizetype start = at + marker.size();
        const qsizetype end = layers.indexOf(separator, start);
        entries << marker + layers.mid(start, end < 0 ? -1 : end - start);
        // The next marker is searched for from the separator, so any text between a separator and
        // the next marker is skipped.
        at = end < 0 ? -1 : layers.indexOf(marker, end);
    }
    return entries;
}

} // namespace vexa::overlay
