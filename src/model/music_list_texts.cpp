/*
 * Builds the text of one music-list cell. The 0-based position is shown 1-based, so position 0
 * named song.mp3 reads "1.song.mp3".
 */
#include "model/music_list_texts.h"

#include "model/duration_text.h"
#include "model/media_item.h"
#include "platform/text_format.h"

namespace vexa::model {

QString musicCellText(const TMyRec& item, int position, MusicColumn column)
{
    switch (column) {
    case MusicColumn::Source:
        return platform::formatText(QStringLiteral("%d.%s"), {position + 1, item.Text});
    case MusicColumn::Format: {
        const auto bracket = item.MusicFormat.indexOf(QLatin1Char('('));
        // A format with no "(" gives an empty cell. Otherwise every character before the bracket
        // is kept.
        return bracket < 0 ? QString() : item.MusicFormat.left(bracket).toUpper();
    }
    case MusicColumn::Duration:
        return hmsText(item.MusicDuration);
    case MusicColumn::Lyrics:
        return item.LrcFileNameText;
    }
    return {};
}

} // namespace vexa::model
