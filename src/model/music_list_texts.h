#pragma once

#include <QString>

namespace vexa::model {

struct TMyRec;

// The cell texts of the music list's four columns: "%d.%s" (position + 1 and
// name), the codec before the first "(" in upper case, the duration as
// "hh:mm:ss", and the lyrics file name.
enum class MusicColumn { Source = 0, Format = 1, Duration = 2, Lyrics = 3 };
QString musicCellText(const TMyRec& item, int position, MusicColumn column);

} // namespace vexa::model
