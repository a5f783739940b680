#pragma once

#include <QString>

#include "encode/profile_table.h"

namespace vexa::app {

// The warning for an output profile of the settings that cannot be used.
QString storedProfileRefusedText(const encode::ProfileTable::Refusal& refusal);

// The warning for a document's output profile that cannot be used; `why` is
// what applyDocumentProfile left.
QString documentProfileRefusedText(const QString& why);

} // namespace vexa::app
