#pragma once

#include <QString>
#include <vector>

namespace vexa::model {

class Project;

// A picture-list item taken out because its file does not decode.
struct DroppedItem {
    int position = 0;  // 1-based, in the list as it was opened
    QString text;      // the item's name
    QString file;
};

// Decodes every picture and clip of the picture list (on the thumbnail
// workers, waiting for them) and removes the items whose file exists but
// does not decode, last to first, as a document item that was dropped.
// Items whose file is gone were never added by the reader. Returns the
// removed items in list order; the caller tells the user once.
std::vector<DroppedItem> removeUndecodableItems(Project& project);

} // namespace vexa::model
