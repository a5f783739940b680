#pragma once

#include <QString>
#include <vector>

#include "model/document_space.h"
#include "model/undecodable_items.h"

namespace vexa::platform { class Notifier; }
namespace vexa::model { class Project; }

// The checks around saving and opening documents, with what they say. A
// "drive" of the messages is the mount point of the disk concerned.
namespace vexa::app {

QString diskShortForSaveText(const model::SpaceShortage& shortage, const QString& disk);
QString diskShortForOpenText(const QString& disk);
// One message for every picture-list item dropped because its file does not
// decode.
QString droppedDocumentItemsText(const std::vector<model::DroppedItem>& dropped);

// Before a full document is written to `documentPath`: false, after telling
// which disk is short, when the copies do not fit.
bool roomForFullSave(const model::Project& project, const QString& documentPath, platform::Notifier& notifier);

// Before a document is opened: a full document must fit into the cache;
// false, after telling, when it does not.
bool roomToOpen(const QString& documentPath, platform::Notifier& notifier);

// After a document is opened: the items whose pictures or clips do not
// decode go, named in one message.
void dropUndecodableDocumentItems(model::Project& project, platform::Notifier& notifier);

} // namespace vexa::app
